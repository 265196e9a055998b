#pragma once

#include <cstdint>

#include "gif/model/GIFColorMap.h"
#include "gif/model/GIFItem.h"

namespace pixmoor {

// The Logical Screen Descriptor exactly as it lies in the file.
struct TLogicalScreenDescriptor {
    std::uint16_t ScreenWidth = 0;
    std::uint16_t ScreenHeight = 0;
    std::uint8_t PackedFields = 0;
    std::uint8_t BackgroundColorIndex = 0;
    std::uint8_t AspectRatio = 0;
};

// Bits of the screen descriptor's packed byte.
inline constexpr std::uint8_t lsdGlobalColorTable = 0x80;
inline constexpr std::uint8_t lsdColorResolution = 0x70;
inline constexpr std::uint8_t lsdSort = 0x08;
inline constexpr std::uint8_t lsdColorTableSize = 0x07;

// Signature, logical screen and global colour table of a document.
class TGIFHeader : public TGIFItem {
public:
    static constexpr int SignatureSize = 6;
    static constexpr int DescriptorSize = 7;

    explicit TGIFHeader(TGIFImage* ownerImage);
    std::string_view ClassName() const override { return "TGIFHeader"; }

    TLogicalScreenDescriptor& ScreenDescriptor() { return m_screenDescriptor; }
    const TLogicalScreenDescriptor& ScreenDescriptor() const { return m_screenDescriptor; }
    TGIFGlobalColorMap& GlobalColors() { return m_globalColors; }
    const TGIFGlobalColorMap& GlobalColors() const { return m_globalColors; }

    void ResetHeader();
    // Recomputes the packed byte from the tables, as the file will describe them.
    void PrepareScreenDescriptor();
    TColor ScreenBackground() const;
    int PixelBits() const { return m_globalColors.TableBits(); }
    int ColorResolution() const { return PixelBits() - 1; }

    // Writes the signature with the document's version, the screen with a fresh packed
    // byte and the global table; "Unsupported GIF version" for a document without frames.
    void SaveToStream(TStream& stream) override;
    // Reads the signature (also 4 bytes further on), the screen and the global table.
    void LoadFromStream(TStream& stream) override;
    // From a header: table and screen fields; from a colour table: a fresh header with it.
    void Assign(const TPersistent& source) override;

private:
    void ReadSignature(TStream& stream);

    TLogicalScreenDescriptor m_screenDescriptor;
    TGIFGlobalColorMap m_globalColors;
};

}  // namespace pixmoor
