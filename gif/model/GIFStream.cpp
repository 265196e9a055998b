/*
 * Every TStream operation of the base stream raises. TGIFWriter's Write feeds each byte through
 * WriteCodeByte, and Flush writes the bytes held so far as one length-prefixed sub-block.
 */
#include "gif/model/GIFStream.h"

#include "gif/model/GIFTexts.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

[[noreturn]] void RefuseOperation() {
    throw Exception(giftexts::InvalidStreamOperation);
}

}  // namespace

std::int64_t TGIFStream::Read(void*, std::int64_t) {
    RefuseOperation();
}

std::int64_t TGIFStream::Write(const void*, std::int64_t) {
    RefuseOperation();
}

std::int64_t TGIFStream::Seek(std::int64_t, TSeekOrigin) {
    RefuseOperation();
}

void TGIFStream::SetSize(std::int64_t) {
    RefuseOperation();
}

std::int64_t TGIFWriter::Write(const void* buffer, std::int64_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    for (std::int64_t index = 0; index < count; ++index) {
        WriteCodeByte(bytes[index]);
    }
    return count;
}

void TGIFWriter::Flush() {
    if (!m_holding) {
        return;
    }
    // m_fill counts the length byte too, so four data bytes leave m_fill at 5 and give a length
    // byte of 4.
    m_buffer[0] = static_cast<std::uint8_t>(m_fill - 1);
    m_target.WriteBuffer(m_buffer.data(), static_cast<std::int64_t>(m_fill));
    // Back to 1 so the next byte lands behind the length byte again.
    m_fill = 1;
    m_holding = false;
}

}  // namespace pixmoor
