#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;

[[noreturn]] void FailCreate(const std::string& fileName, int error) {
    throw EFCreateError(Format(texts::FCreateError, fileName, std::string(std::strerror(error))));
}

// Closes the descriptor when the scope ends, unless it was closed and checked before.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_descriptor; }
    int Close() { return ::close(std::exchange(m_descriptor, -1)); }

private:
    int m_descriptor;
};

// Owns the temporary file until it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target, const std::string& fileName)
        : m_path(target + ".XXXXXX") {
        const int descriptor = ::mkstemp(m_path.data());
        if (descriptor < 0) {
            FailCreate(fileName, errno);
        }
        m_descriptor = std::make_unique<Descriptor>(descriptor);
    }
    ~TemporaryFile() {
        if (!m_committed) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    Descriptor& File() { return *m_descriptor; }
    const std::string& Path() const { return m_path; }
    void Committed() { m_committed = true; }

private:
    std::string m_path;
    std::unique_ptr<Descriptor> m_descriptor;
    bool m_committed = false;
};

void WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            FailCreate(fileName, put < 0 ? errno : ENOSPC);
        }
        written += static_cast<std::size_t>(put);
    }
}

// The path that saving must write: fileName with every symbolic link at its end followed,
// also to a file that does not exist yet.
std::filesystem::path FollowLinks(const std::string& fileName) {
    std::filesystem::path path(fileName);
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            FailCreate(fileName, error.value());
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    FailCreate(fileName, ELOOP);
}

// A device or a FIFO is not replaced but written into. A FIFO without a reader is refused
// rather than waited for.
void WriteInPlace(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                  const std::string& fileName) {
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        FailCreate(fileName, errno);
    }
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    WriteAll(file.Get(), bytes, fileName);
    if (file.Close() != 0) {
        FailCreate(fileName, errno);
    }
}

// Makes the rename itself last: the folder's entry is flushed as the data was.
void FlushFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
}

void ReplaceRegularFile(const std::filesystem::path& target, const struct stat* existing,
                        const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    TemporaryFile temporary(target.string(), fileName);
    WriteAll(temporary.File().Get(), bytes, fileName);
    if (existing != nullptr) {
        // Only an administrator may give the file to its old owner; a file that changes
        // owner does not keep its set-user and set-group bits.
        const bool sameOwner =
            ::fchown(temporary.File().Get(), existing->st_uid, existing->st_gid) == 0;
        ::fchmod(temporary.File().Get(), existing->st_mode & (sameOwner ? 07777 : 0777));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temporary.File().Get(), 0666 & ~mask);
    }
    if (::fsync(temporary.File().Get()) != 0 || temporary.File().Close() != 0) {
        FailCreate(fileName, errno);
    }
    if (std::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        FailCreate(fileName, errno);
    }
    temporary.Committed();
    FlushFolder(target);
}

}  // namespace

void SaveFileAtomically(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path target = FollowLinks(fileName);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        ReplaceRegularFile(target, nullptr, bytes, fileName);
    } else if (!S_ISREG(existing.st_mode)) {
        WriteInPlace(target, bytes, fileName);
    } else if (::access(target.c_str(), W_OK) != 0) {
        FailCreate(fileName, errno);
    } else {
        ReplaceRegularFile(target, &existing, bytes, fileName);
    }
}

}  // namespace pixmoor
