#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Stream.h"

namespace pixmoor {

enum class TFileMode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

// A stream over a file descriptor, closed when the stream goes. Opening raises
// EFOpenError, creating EFCreateError, each naming the file and the system's reason.
// Readers ask for a byte or a sub-block at a time, so reads go through a buffer that
// is filled in large pieces; writes go straight to the file and drop what the buffer
// held. The stream keeps its own position and works with pread and pwrite.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t size) override;

    const std::string& FileName() const { return m_fileName; }

    static constexpr std::int64_t BufferSize = 64 * 1024;
    static constexpr std::int64_t MinBufferSize = 4 * 1024;

private:
    // Reads at the position straight from the file, bypassing the buffer.
    std::int64_t ReadFile(std::uint8_t* bytes, std::int64_t count) const;
    void FillBuffer();
    void DropBuffer() { m_bufferLength = 0; }

    std::string m_fileName;
    int m_descriptor = -1;
    std::int64_t m_position = 0;
    // The file's bytes from m_bufferStart on, as they were when last read. Made on the first
    // read and never cleared: only the bytes read into it are used, and zeroing the buffer
    // cost more than loading a small GIF. Its capacity is set by the file's size at opening.
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::int64_t m_bufferCapacity = BufferSize;
    std::int64_t m_bufferStart = 0;
    std::int64_t m_bufferLength = 0;
};

}  // namespace pixmoor
