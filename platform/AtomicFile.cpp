#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

[[noreturn]] void FailCreate(const std::string& fileName, int error) {
    throw EFCreateError(Format(texts::FCreateError, fileName, std::string(std::strerror(error))));
}

// Owns the temporary file until it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : m_path(target + ".XXXXXX") {
        m_descriptor = ::mkstemp(m_path.data());
        if (m_descriptor < 0) {
            FailCreate(target, errno);
        }
    }
    ~TemporaryFile() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        if (!m_committed) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return m_descriptor; }
    const std::string& Path() const { return m_path; }
    int Close() {
        const int result = ::close(m_descriptor);
        m_descriptor = -1;
        return result;
    }
    void Committed() { m_committed = true; }

private:
    std::string m_path;
    int m_descriptor = -1;
    bool m_committed = false;
};

}  // namespace

void SaveFileAtomically(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    TemporaryFile temporary(fileName);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put =
            ::write(temporary.Descriptor(), bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            FailCreate(fileName, put < 0 ? errno : ENOSPC);
        }
        written += static_cast<std::size_t>(put);
    }
    // Keep the permissions of the file being replaced, or the usual ones for a new file.
    struct stat existing {};
    const mode_t umaskValue = ::umask(0);
    ::umask(umaskValue);
    const mode_t mode = ::stat(fileName.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                 : (0666 & ~umaskValue);
    ::fchmod(temporary.Descriptor(), mode);
    if (::fsync(temporary.Descriptor()) != 0 || temporary.Close() != 0) {
        FailCreate(fileName, errno);
    }
    if (std::rename(temporary.Path().c_str(), fileName.c_str()) != 0) {
        FailCreate(fileName, errno);
    }
    temporary.Committed();
}

}  // namespace pixmoor
