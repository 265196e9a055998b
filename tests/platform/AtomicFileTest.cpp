#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "tests/support/Fixtures.h"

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

    // A read-only file of another user is refused; an administrator may write it, and it
    // stays read-only and its owner's.
    const fs::path locked = folder.File("locked.gif");
    std::ofstream(locked) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() != 0) {
        EXPECT_EQ(SaveError(locked), CreateError(locked, "Permission denied"));
        EXPECT_EQ(test::FileContents(locked), "old");
    } else {
        constexpr uid_t Nobody = 65534;
        ASSERT_EQ(::chown(locked.c_str(), Nobody, Nobody), 0);
        EXPECT_EQ(SaveError(locked), "saved");
        EXPECT_EQ(test::FileContents(locked), "new");
        struct stat owner {};
        ::stat(locked.c_str(), &owner);
        EXPECT_EQ(owner.st_uid, Nobody);
        EXPECT_EQ(owner.st_gid, Nobody);
    }
    EXPECT_EQ(fs::status(locked).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace pixmoor
