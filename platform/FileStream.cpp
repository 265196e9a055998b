#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {
int OpenFlags(TFileMode mode) {
    switch (mode) {
        case TFileMode::fmCreate:
            return O_RDWR | O_CREAT | O_TRUNC;
        case TFileMode::fmOpenRead:
            return O_RDONLY;
        case TFileMode::fmOpenWrite:
            return O_WRONLY;
        case TFileMode::fmOpenReadWrite:
            return O_RDWR;
    }
    return O_RDONLY;
}
}  // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : m_fileName(fileName) {
    m_descriptor = ::open(fileName.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    if (m_descriptor >= 0 && mode != TFileMode::fmCreate) {
        // A folder opens fine but cannot be read as a picture; say so now.
        struct stat info {};
        if (::fstat(m_descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(m_descriptor);
            m_descriptor = -1;
            errno = EISDIR;
        }
    }
    if (m_descriptor < 0) {
        const std::string reason = std::strerror(errno);
        if (mode == TFileMode::fmCreate) {
            throw EFCreateError(Format(texts::FCreateError, fileName, reason));
        }
        throw EFOpenError(Format(texts::FOpenError, fileName, reason));
    }
}

TFileStream::~TFileStream() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    std::int64_t total = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (total < count) {
        const ssize_t got = ::read(m_descriptor, bytes + total, static_cast<size_t>(count - total));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        total += got;
    }
    return total;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t total = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (total < count) {
        const ssize_t put =
            ::write(m_descriptor, bytes + total, static_cast<size_t>(count - total));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        total += put;
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    return ::lseek(m_descriptor, offset, whence);
}

void TFileStream::SetSize(std::int64_t size) {
    if (::ftruncate(m_descriptor, size) != 0) {
        throw EWriteError(texts::StreamWrite);
    }
}

}  // namespace pixmoor
