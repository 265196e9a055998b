#pragma once

#include <array>
#include <cstdint>

#include "platform/Stream.h"

namespace pixmoor {

// A stream that refuses everything: reading, seeking, resizing and writing all raise
// "Invalid stream operation". Image data passes only forward, through TGIFWriter.
class TGIFStream : public TStream {
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
};

// Collects image data and hands it to the target stream as data sub-blocks: a length
// byte and 255 data bytes each, the last one shorter but never empty. The coder calls
// Flush when it is done; bytes still held when the writer is freed without a Flush (an
// error on the way) are dropped, as nothing after them could make a valid file.
class TGIFWriter final : public TGIFStream {
public:
    // The target is not owned and must outlive the writer.
    explicit TGIFWriter(TStream& target) : m_target(target) {}

    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // The coders' way in, one byte at a time.
    void WriteCodeByte(std::uint8_t value) {
        m_buffer[m_fill++] = value;
        m_holding = true;
        if (m_fill == BufferSize) {
            Flush();
        }
    }
    // Writes the sub-block collected so far, when there is one.
    void Flush();

private:
    // Byte 0 is the sub-block's length byte, so 255 data bytes fit behind it.
    static constexpr std::size_t BufferSize = 256;

    TStream& m_target;
    std::array<std::uint8_t, BufferSize> m_buffer{};
    std::size_t m_fill = 1;
    bool m_holding = false;
};

}  // namespace pixmoor
