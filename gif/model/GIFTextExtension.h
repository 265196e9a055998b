/*
 * Holds one Plain Text Extension as a header that mirrors the file's bytes plus its lines of text.
 * The reference accessors let callers edit both in place, and the extension's WriteBody and
 * ReadBody move them to and from a stream.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gif/model/GIFExtension.h"

namespace pixmoor {

// The Plain Text Extension's header exactly as it lies in the file.
struct TGIFTextBlock {
    // Counts the header bytes after this one: 12 plus this byte gives HeaderSize.
    std::uint8_t BlockSize = 12;
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    // Each cell dimension is a single byte, unlike the 16-bit grid position and size.
    std::uint8_t CellWidth = 0;
    std::uint8_t CellHeight = 0;
    // Both colour fields are colour table indexes, stored as bytes.
    std::uint8_t TextFGColorIndex = 0;
    std::uint8_t TextBGColorIndex = 0;
};

// Text to be drawn over the frame's grid (label 0x01).
class TGIFTextExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass Class;
    // One size byte, four 16-bit words (8 bytes) and four single bytes: 13.
    static constexpr int HeaderSize = 13;

    using TGIFExtension::TGIFExtension;
    std::string_view ClassName() const override { return "TGIFTextExtension"; }
    std::uint8_t ExtensionLabel() const override;
    const TGIFExtensionClass& ExtensionClass() const override { return Class; }

    TGIFTextBlock& TextBlock() { return m_textBlock; }
    const TGIFTextBlock& TextBlock() const { return m_textBlock; }
    std::vector<std::string>& TextLines() { return m_textLines; }
    const std::vector<std::string>& TextLines() const { return m_textLines; }

protected:
    void WriteBody(TStream& stream) const override;
    void ReadBody(TStream& stream) override;

private:
    // The text lines, in order; the .cpp writes them with WriteTextBlocks and reads them back with
    // ReadTextBlocks, after the header.
    std::vector<std::string> m_textLines;
    TGIFTextBlock m_textBlock;
};

}  // namespace pixmoor
