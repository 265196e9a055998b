/*
 * A file stream over a POSIX descriptor that keeps its own position. Every read and write uses
 * pread or pwrite at m_position, so the descriptor's own offset plays no part. Reads go through a
 * buffer that is allocated on first use and sized to the file, within MinBufferSize to BufferSize.
 * Write and SetSize drop the buffer first so later reads cannot return stale bytes. A failed open
 * becomes an EFCreateError or EFOpenError carrying the system's reason.
 */
#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {
// Only fmCreate creates or empties the file; the open modes need an existing file.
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
    // New files ask for 0666, which the process umask then narrows.
    m_descriptor = ::open(fileName.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    if (m_descriptor >= 0 && mode != TFileMode::fmCreate) {
        // A folder opens fine but cannot be read as a picture; say so now.
        struct stat info {};
        // The fstat and the capacity sizing run only when opening an existing file. If fstat
        // fails, or the stream was created, the capacity keeps its initial value.
        if (::fstat(m_descriptor, &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                ::close(m_descriptor);
                m_descriptor = -1;
                // errno is set so the shared failure path below reports "is a directory".
                errno = EISDIR;
            }
            // A small file needs no more buffer than itself. A 64 KB buffer for every small
            // file made the allocator hand memory back to the system and ask for it again
            // on every load.
            m_bufferCapacity = std::clamp<std::int64_t>(info.st_size, MinBufferSize, BufferSize);
        }
    }
    if (m_descriptor < 0) {
        // errno is read at once, before anything else can overwrite it.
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

// Loops until count bytes arrive, retrying calls cut off by a signal. A short total means end of
// file or an error. m_position is left for the caller to advance.
std::int64_t TFileStream::ReadFile(std::uint8_t* bytes, std::int64_t count) const {
    std::int64_t total = 0;
    while (total < count) {
        const ssize_t got = ::pread(m_descriptor, bytes + total, static_cast<size_t>(count - total),
                                    m_position + total);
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

void TFileStream::FillBuffer() {
    if (!m_buffer) {
        m_buffer = std::make_unique_for_overwrite<std::uint8_t[]>(
            static_cast<std::size_t>(m_bufferCapacity));
    }
    // Records where the buffered bytes begin, so Read can find its offset into them later.
    m_bufferStart = m_position;
    m_bufferLength = ReadFile(m_buffer.get(), m_bufferCapacity);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        const std::int64_t offset = m_position - m_bufferStart;
        // This serves the request from the buffer while the position lies inside the bytes it
        // holds.
        if (offset >= 0 && offset < m_bufferLength) {
            const std::int64_t taken = std::min(count - total, m_bufferLength - offset);
            std::memcpy(bytes + total, m_buffer.get() + offset, static_cast<std::size_t>(taken));
            total += taken;
            m_position += taken;
            continue;
        }
        // A large read gains nothing from passing through the buffer.
        if (count - total >= m_bufferCapacity) {
            const std::int64_t got = ReadFile(bytes + total, count - total);
            total += got;
            m_position += got;
            break;
        }
        FillBuffer();
        // Zero bytes means end of file or an error, so the short total is returned.
        if (m_bufferLength == 0) {
            break;
        }
    }
    return total;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    // Dropping the buffer first means the next Read refetches the bytes this write may overwrite.
    DropBuffer();
    std::int64_t total = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (total < count) {
        const ssize_t put =
            ::pwrite(m_descriptor, bytes + total, static_cast<size_t>(count - total), m_position);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        total += put;
        m_position += put;
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // soEnd uses Size, which returns -1 when fstat fails; the base < 0 check below turns that into
    // a refusal.
    const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                              : origin == TSeekOrigin::soCurrent ? m_position
                                                                 : Size();
    // As the system's seek: a position before the start is refused and changes nothing.
    if (base < 0 || base + offset < 0) {
        return -1;
    }
    // Positions past the end are allowed; reads there return nothing, and writes there extend the
    // file.
    m_position = base + offset;
    return m_position;
}

std::int64_t TFileStream::Size() {
    struct stat info {};
    if (::fstat(m_descriptor, &info) != 0) {
        return -1;
    }
    return info.st_size;
}

void TFileStream::SetSize(std::int64_t size) {
    DropBuffer();
    // Truncating or extending does not move m_position, which may then lie past the new end.
    if (::ftruncate(m_descriptor, size) != 0) {
        throw EWriteError(texts::StreamWrite);
    }
}

}  // namespace pixmoor
