/*
 * Reads and writes the GIF header: the six-byte signature and version, the seven-byte Logical
 * Screen Descriptor and the optional global colour table after it. On save, the version comes from
 * the owning image, and the packed byte is rebuilt from the colour resolution and the global
 * table, so a table is written exactly when it has entries. On load, the signature is accepted at
 * the start or four bytes in. The screen size is then checked, and a table is read when the packed
 * flag says one follows. Assign copies from another header or from a bare colour table.
 */
#include "gif/model/GIFHeader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"
#include "platform/PixelBudget.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

bool HasSignature(const std::array<std::uint8_t, TGIFHeader::SignatureSize>& bytes) {
    constexpr std::array<char, 3> gif{'G', 'I', 'F'};
    // The letter match ignores case, and the three version bytes after it are never checked.
    return std::equal(gif.begin(), gif.end(), bytes.begin(), [](char expected, std::uint8_t got) {
        return std::toupper(got) == expected;
    });
}

}  // namespace

TGIFHeader::TGIFHeader(TGIFImage* ownerImage) : TGIFItem(ownerImage), m_globalColors(*this) {
    ResetHeader();
}

void TGIFHeader::ResetHeader() {
    m_globalColors.MakeEmpty();
    m_screenDescriptor = {};
}

void TGIFHeader::PrepareScreenDescriptor() {
    const TGIFImage* document = OwnerImage();
    // Without an owning image, the header's own resolution and pixel bits are used.
    const int resolution = document != nullptr ? document->ColorResolution() : ColorResolution();
    const int pixelBits = document != nullptr ? document->PixelBits() : PixelBits();
    // The resolution is shifted into its field of the packed byte and masked, so excess bits are
    // dropped.
    std::uint8_t packed = static_cast<std::uint8_t>((resolution << 4) & lsdColorResolution);
    if (m_globalColors.Count() > 0) {
        packed |= lsdGlobalColorTable;
        if (m_globalColors.Sorted()) {
            packed |= lsdSort;
        }
        // The size field holds TableBits minus one; for example, a TableBits of 8 gives a field of
        // 7, which TableEntries reads back as 256.
        packed |= static_cast<std::uint8_t>((m_globalColors.TableBits() - 1) & lsdColorTableSize);
    } else {
        // With no global table, the size field still records the pixel depth, but the table flag
        // stays clear.
        packed |= static_cast<std::uint8_t>((pixelBits - 1) & lsdColorTableSize);
    }
    m_screenDescriptor.PackedFields = packed;
}

TColor TGIFHeader::ScreenBackground() const {
    return m_globalColors.ColorAt(m_screenDescriptor.BackgroundColorIndex);
}

void TGIFHeader::SaveToStream(TStream& stream) {
    const TGIFImage* document = OwnerImage();
    const TGIFFormatVersion version =
        document != nullptr ? document->RequiredVersion() : TGIFFormatVersion::fvNone;
    if (version == TGIFFormatVersion::fvNone) {
        RaiseGIFError(giftexts::UnsupportedVersion);
    }
    // Only the six signature characters of the literal are written, without its terminating zero.
    stream.WriteBuffer(version == TGIFFormatVersion::fv87a ? "GIF87a" : "GIF89a", SignatureSize);
    PrepareScreenDescriptor();
    const TLogicalScreenDescriptor& screen = m_screenDescriptor;
    const std::array<std::uint8_t, DescriptorSize> bytes{LowByte(screen.ScreenWidth),
                                                         HighByte(screen.ScreenWidth),
                                                         LowByte(screen.ScreenHeight),
                                                         HighByte(screen.ScreenHeight),
                                                         screen.PackedFields,
                                                         screen.BackgroundColorIndex,
                                                         screen.AspectRatio};
    stream.WriteBuffer(bytes.data(), DescriptorSize);
    // This tests the packed byte just rebuilt, so the table is written only when it has entries.
    if ((screen.PackedFields & lsdGlobalColorTable) != 0) {
        m_globalColors.WriteTable(stream);
    }
}

void TGIFHeader::ReadSignature(TStream& stream) {
    // Some containers put a 4-byte field in front of the GIF; look past it once.
    constexpr std::int64_t prefixSize = 4;
    const std::int64_t start = stream.Position();
    std::array<std::uint8_t, SignatureSize> signature{};
    ReadExact(stream, signature.data(), SignatureSize);
    if (HasSignature(signature)) {
        return;
    }
    // The second attempt starts at the original position plus four; if the signature is not found
    // there either, an error is raised.
    stream.SetPosition(start + prefixSize);
    ReadExact(stream, signature.data(), SignatureSize);
    if (!HasSignature(signature)) {
        RaiseGIFError(giftexts::InvalidSignature);
    }
}

void TGIFHeader::LoadFromStream(TStream& stream) {
    ReadSignature(stream);
    std::array<std::uint8_t, DescriptorSize> bytes{};
    ReadExact(stream, bytes.data(), DescriptorSize);
    // Width and height are little-endian; for example, bytes 0x40 and 0x01 give 320.
    m_screenDescriptor = {static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8),
                          static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8), bytes[4], bytes[5],
                          bytes[6]};
    // The logical screen is the picture that the first frame is composed on.
    CheckPictureSize(m_screenDescriptor.ScreenWidth, m_screenDescriptor.ScreenHeight);
    if ((m_screenDescriptor.PackedFields & lsdGlobalColorTable) != 0) {
        // The 3-bit size field N gives 2^(N+1) entries; for example, 7 gives 256.
        m_globalColors.ReadTable(stream, gifformat::TableEntries(m_screenDescriptor.PackedFields));
    } else {
        m_globalColors.MakeEmpty();
    }
}

void TGIFHeader::Assign(const TPersistent& source) {
    if (const auto* header = dynamic_cast<const TGIFHeader*>(&source)) {
        // Assigning a header to itself changes nothing.
        if (header != this) {
            m_globalColors.Assign(header->m_globalColors);
            m_screenDescriptor = header->m_screenDescriptor;
        }
    } else if (const auto* table = dynamic_cast<const TGIFColorMap*>(&source)) {
        // Copying from a bare table first resets the descriptor to defaults, so only the colours
        // come from the source.
        ResetHeader();
        m_globalColors.Assign(*table);
    } else {
        // Any other source goes to the base class.
        TPersistent::Assign(source);
    }
}

}  // namespace pixmoor
