#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Unprivileged.h"

namespace pixmoor {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> NewBytes{'n', 'e', 'w'};

// The save's error text, or "saved".
std::string SaveError(const fs::path& file) {
    try {
        SaveFileAtomically(file.string(), NewBytes);
    } catch (const EFCreateError& error) {
        return error.what();
    }
    return "saved";
}

std::string CreateError(const fs::path& file, const char* reason) {
    return "Cannot create file \"" + file.string() + "\". " + reason;
}

int EntryCount(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(SaveFile, FollowsSymbolicLinksAndKeepsThem) {
    const test::TempDir folder;
    fs::create_directory(folder.File("pictures"));
    std::ofstream(folder.File("pictures/avatar.jpg")) << "old";
    fs::create_symlink("pictures/avatar.jpg", folder.File("link.jpg"));
    fs::create_symlink("pictures/new.jpg", folder.File("dangling.jpg"));
    fs::create_symlink(folder.File("link.jpg"), folder.File("link-to-link.jpg"));

    for (const char* name : {"link.jpg", "dangling.jpg", "link-to-link.jpg"}) {
        EXPECT_EQ(SaveError(folder.File(name)), "saved") << name;
        EXPECT_TRUE(fs::is_symlink(folder.File(name))) << name;
        EXPECT_EQ(test::FileContents(folder.File(name)), "new") << name;
    }
    EXPECT_EQ(test::FileContents(folder.File("pictures/avatar.jpg")), "new");
    EXPECT_EQ(test::FileContents(folder.File("pictures/new.jpg")), "new");
    EXPECT_EQ(EntryCount(folder.File("pictures")), 2) << "no temporary file is left behind";

    fs::create_symlink("loop-b", folder.File("loop-a"));
    fs::create_symlink("loop-a", folder.File("loop-b"));
    EXPECT_EQ(SaveError(folder.File("loop-a")),
              CreateError(folder.File("loop-a"), "Too many levels of symbolic links"));
}

// A FIFO or a device is written into, never replaced by a regular file.
TEST(SaveFile, WritesIntoWhatIsNotARegularFile) {
    const test::TempDir folder;
    const fs::path fifo = folder.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(SaveError(fifo), CreateError(fifo, "No such device or address"))
        << "nobody reads the FIFO: refused, not waited for";

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(SaveError(fifo), "saved");
    char received[8] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 3);
    EXPECT_EQ(std::string(received), "new");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));

    EXPECT_EQ(SaveError("/dev/null"), "saved");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    fs::create_directory(folder.File("folder.jpg"));
    EXPECT_EQ(SaveError(folder.File("folder.jpg")),
              CreateError(folder.File("folder.jpg"), "Is a directory"));
    EXPECT_TRUE(fs::is_directory(folder.File("folder.jpg")));
}

TEST(SaveFile, KeepsThePermissionsOfTheReplacedFile) {
    const test::TempDir folder;
    const fs::path shared = folder.File("shared.gif");
    std::ofstream(shared) << "old";
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(SaveError(shared), "saved");
    EXPECT_EQ(fs::status(shared).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Sets the process's file creation mask for the scope.
class CreationMask {
public:
    explicit CreationMask(mode_t mask) : m_previous(::umask(mask)) {}
    ~CreationMask() { ::umask(m_previous); }
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
    mode_t m_previous;
};

// The file's permission bits in the octal form that people read, such as "644".
std::string OctalMode(const fs::path& file) {
    std::ostringstream text;
    text << std::oct << static_cast<unsigned>(fs::status(file).permissions());
    return text.str();
}

// A new file gets what any program's new file gets: read and write for all, less what
// the user's creation mask takes away.
TEST(SaveFile, ANewFileTakesTheUsersCreationMask) {
    const test::TempDir folder;
    struct Case {
        mode_t Mask;
        const char* Mode;
    };
    for (const Case& c : {Case{022, "644"}, Case{077, "600"}, Case{002, "664"}}) {
        const CreationMask mask(c.Mask);
        const fs::path file = folder.File("new-" + std::to_string(c.Mask) + ".gif");
        EXPECT_EQ(SaveError(file), "saved");
        EXPECT_EQ(OctalMode(file), c.Mode) << "creation mask " << std::oct << c.Mask;
    }
}

// An existing file the user may not write is refused and kept, even though the folder
// would let the save put another file in its place. Run as an ordinary user who owns the
// folder (see Unprivileged.h): the new file and the writable one show that the folder is
// the user's to write.
TEST(SaveFile, AFileTheUserMayNotWriteIsRefused) {
    const test::TempDir folder;
    const fs::path locked = folder.File("locked.gif");
    const fs::path writable = folder.File("writable.gif");
    std::ofstream(locked) << "old";
    std::ofstream(writable) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const fs::path& path : {folder.Path(), locked, writable}) {
        ASSERT_TRUE(test::GiveToUnprivilegedUser(path)) << path;
    }
    struct Case {
        fs::path File;
        std::string Error;
        const char* Contents;
    };
    for (const Case& c :
         {Case{folder.File("new.gif"), "saved", "new"}, Case{writable, "saved", "new"},
          Case{locked, CreateError(locked, "Permission denied"), "old"}}) {
        EXPECT_EQ(test::RunUnprivileged([&c] { return SaveError(c.File); }), c.Error);
        EXPECT_EQ(test::FileContents(c.File), c.Contents) << c.File;
    }
    EXPECT_EQ(fs::status(locked).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// An administrator may write a read-only file of another user; it stays read-only and
// that user's.
TEST(SaveFile, AnAdministratorReplacesAReadOnlyFileAndKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only an administrator may write another user's read-only file";
    }
    const test::TempDir folder;
    const fs::path locked = folder.File("locked.gif");
    std::ofstream(locked) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(test::GiveToUnprivilegedUser(locked));
    EXPECT_EQ(SaveError(locked), "saved");
    EXPECT_EQ(test::FileContents(locked), "new");
    struct stat owner {};
    ::stat(locked.c_str(), &owner);
    EXPECT_EQ(owner.st_uid, test::UnprivilegedId);
    EXPECT_EQ(owner.st_gid, test::UnprivilegedId);
    EXPECT_EQ(fs::status(locked).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace pixmoor
