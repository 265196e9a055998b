/*
 * Writes and reads the Plain Text Extension body: a fixed 13-byte header, with each 16-bit field
 * stored low byte first, then the text sub-blocks, which WriteTextBlocks and ReadTextBlocks move
 * to and from m_textLines. The header is always handled before the text, as the file lays them
 * out.
 */
#include "gif/model/GIFTextExtension.h"

#include <array>

#include "gif/model/GIFFormat.h"
#include "gif/model/GIFStreamUtils.h"

namespace pixmoor {

// The record that ties the class name to a factory that creates this extension type.
const TGIFExtensionClass TGIFTextExtension::Class{
    "TGIFTextExtension", CreateExtension<TGIFTextExtension>, ResolveToSelf};

std::uint8_t TGIFTextExtension::ExtensionLabel() const {
    return gifformat::PlainTextLabel;
}

void TGIFTextExtension::WriteBody(TStream& stream) const {
    const TGIFTextBlock& t = m_textBlock;
    // Byte order follows TGIFTextBlock's field order; each word is split low byte first, so a Left
    // of 0x1234 is written as 0x34 then 0x12.
    const std::array<std::uint8_t, HeaderSize> header{
        t.BlockSize,        LowByte(t.Left),  HighByte(t.Left),  LowByte(t.Top),
        HighByte(t.Top),    LowByte(t.Width), HighByte(t.Width), LowByte(t.Height),
        HighByte(t.Height), t.CellWidth,      t.CellHeight,      t.TextFGColorIndex,
        t.TextBGColorIndex};
    stream.WriteBuffer(header.data(), HeaderSize);
    WriteTextBlocks(stream, m_textLines);
}

void TGIFTextExtension::ReadBody(TStream& stream) {
    std::array<std::uint8_t, HeaderSize> b{};
    ReadExact(stream, b.data(), HeaderSize);
    // Rebuilds a word from two header bytes, low first: bytes 0x34, 0x12 give 0x1234.
    const auto word = [&b](int at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    // Aggregate order matches the fields: word(1) is Left from bytes 1 and 2, up to word(7),
    // Height from bytes 7 and 8.
    m_textBlock = {b[0], word(1), word(3), word(5), word(7), b[9], b[10], b[11], b[12]};
    ReadTextBlocks(stream, m_textLines);
}

}  // namespace pixmoor
