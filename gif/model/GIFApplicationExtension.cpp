/*
 * Reads and writes application extensions. ResolveApplicationClass picks a kind from the identity
 * in the stream. ReadBody then reads the identity block and hands the sub-blocks that follow to
 * the kind's ReadAppData. WriteBody writes an 11-byte identity before the kind's WriteAppData.
 * Unknown kinds keep their raw sub-blocks, while the looping kind parses its loop-count and buffer
 * sub-blocks and rewrites them in a fixed layout.
 */
#include "gif/model/GIFApplicationExtension.h"

#include <array>

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

namespace {

// Block sizes of the application extension: 11 is the standard one; 10 is an old
// variant without the last authentication byte.
constexpr std::uint8_t ShortBlockSize = 10;
constexpr std::uint8_t FullBlockSize = 11;

// Sub-block ids of the looping extension (low three bits of its first byte).
constexpr std::uint8_t LoopSubBlock = 1;
constexpr std::uint8_t BufferSubBlock = 2;

// For sizes 10 and 11 the identity bytes are consumed and stay consumed. Only for any other size,
// or a missing size byte, is the stream put back to where it started. A 10-byte identity is never
// looked up, and a short read of it yields nullptr.
const TGIFExtensionClass* ResolveApplicationClass(const TGIFExtensionClass& self, TStream& stream) {
    const std::int64_t start = stream.Position();
    const std::optional<std::uint8_t> size = ReadOptionalByte(stream);
    TGIFAppIdentity identity{};
    if (size == ShortBlockSize) {
        return ReadFully(stream, identity.data(), ShortBlockSize) == ShortBlockSize
                   ? &TGIFUnknownAppExtension::Class
                   : nullptr;
    }
    if (size == FullBlockSize &&
        ReadFully(stream, identity.data(), FullBlockSize) == FullBlockSize) {
        const TGIFExtensionClass* found = AppExtensionClasses().ClassForIdentity(identity);
        return found != nullptr ? found : &TGIFUnknownAppExtension::Class;
    }
    stream.SetPosition(start);
    return &self;
}

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
std::uint16_t ReadWord(TStream& stream) {
    std::array<std::uint8_t, 2> b{};
    ReadExact(stream, b.data(), b.size());
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ReadLongWord(TStream& stream) {
    std::array<std::uint8_t, 4> b{};
    ReadExact(stream, b.data(), b.size());
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

}  // namespace

// A block whose size is not understood is made as raw data.
const TGIFExtensionClass TGIFApplicationExtension::Class{
    "TGIFApplicationExtension", CreateExtension<TGIFUnknownAppExtension>, ResolveApplicationClass};
const TGIFExtensionClass TGIFUnknownAppExtension::Class{
    "TGIFUnknownAppExtension", CreateExtension<TGIFUnknownAppExtension>, ResolveApplicationClass};
const TGIFExtensionClass TGIFAppExtNSLoop::Class{
    "TGIFAppExtNSLoop", CreateExtension<TGIFAppExtNSLoop>, ResolveApplicationClass};

std::uint8_t TGIFApplicationExtension::ExtensionLabel() const {
    return gifformat::ApplicationLabel;
}

void TGIFApplicationExtension::WriteBody(TStream& stream) const {
    stream.WriteByte(FullBlockSize);
    stream.WriteBuffer(m_appIdentity.data(), FullBlockSize);
    WriteAppData(stream);
}

void TGIFApplicationExtension::ReadBody(TStream& stream) {
    // Any size from 10 up is accepted; below that the identity would be incomplete.
    const std::uint8_t size = ReadRequiredByte(stream);
    if (size < ShortBlockSize) {
        RaiseGIFError(giftexts::UnsupportedAppBlockSize);
    }
    m_appIdentity = {};
    // With size 10 the eleventh identity byte keeps the zero just set. Bytes past the eleventh (at
    // most 244) are read into scratch space and dropped.
    ReadExact(stream, m_appIdentity.data(), std::min(size, FullBlockSize));
    if (size > FullBlockSize) {
        std::array<std::uint8_t, 255> rest{};
        ReadExact(stream, rest.data(), size - FullBlockSize);
    }
    ReadAppData(stream);
}

void TGIFUnknownAppExtension::WriteAppData(TStream& stream) const {
    for (const TGIFBlock& block : m_dataBlocks) {
        if (block.BlockLength() > 0) {
            stream.WriteByte(block.BlockLength());
            stream.WriteBuffer(block.BlockBytes(), block.BlockLength());
        }
    }
    stream.WriteByte(gifformat::BlockTerminator);
}

void TGIFUnknownAppExtension::ReadAppData(TStream& stream) {
    m_dataBlocks.clear();
    // Stops at a zero length byte or at the end of the stream, so a block missing its terminator
    // still yields the sub-blocks read so far.
    std::optional<std::uint8_t> length = ReadOptionalByte(stream);
    while (length && *length != 0) {
        TGIFBlock block(*length);
        ReadExact(stream, block.BlockBytes(), *length);
        m_dataBlocks.push_back(std::move(block));
        length = ReadOptionalByte(stream);
    }
}

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage& frame) : TGIFApplicationExtension(frame) {
    AppIdentity() = MakeAppIdentity("NETSCAPE2.0");
}

void TGIFAppExtNSLoop::WriteAppData(TStream& stream) const {
    // A loop sub-block is 3 bytes: its id, then the count as a little-endian word.
    stream.WriteByte(3);
    stream.WriteByte(LoopSubBlock);
    stream.WriteUInt16LE(m_loopCount);
    if (m_bufferLength != 0) {
        stream.WriteByte(5);
        stream.WriteByte(BufferSubBlock);
        stream.WriteUInt32LE(m_bufferLength);
    }
    stream.WriteByte(gifformat::BlockTerminator);
}

void TGIFAppExtNSLoop::ReadAppData(TStream& stream) {
    std::uint8_t length = ReadRequiredByte(stream);
    while (length != 0) {
        // Only the low three bits identify the sub-block. The length counts the id byte, so
        // length-1 bytes remain after it.
        const std::uint8_t id = ReadRequiredByte(stream) & 0x07;
        int consumed = 0;
        if (id == LoopSubBlock) {
            if (length < 3) {
                RaiseGIFError(giftexts::InvalidData);
            }
            m_loopCount = ReadWord(stream);
            consumed = 2;
        } else if (id == BufferSubBlock) {
            if (length < 5) {
                RaiseGIFError(giftexts::InvalidData);
            }
            m_bufferLength = ReadLongWord(stream);
            consumed = 4;
        }
        // Whatever a sub-block holds beyond the known fields is skipped: a loop block of length 5
        // reads the id and 2 count bytes, then skips 2. An unknown id skips all length-1 bytes.
        SkipBytes(stream, length - 1 - consumed);
        length = ReadRequiredByte(stream);
    }
}

}  // namespace pixmoor
