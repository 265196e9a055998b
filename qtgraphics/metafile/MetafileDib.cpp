/*
 * Turns DIBs embedded in metafile records into QImages. A bitmap given as palette indices, one
 * implausibly large, or one whose data fails to decode comes back with a null image instead of
 * raising, so the caller can skip it. DecodePackedDib splits a packed DIB into its header and bits
 * for DecodeDib, and DibSourceRect turns a blit's source rows into top-down image rows.
 */
#include "qtgraphics/metafile/MetafileDib.h"

#include <cstdlib>

#include "platform/Exceptions.h"
#include "platform/ImageSize.h"
#include "platform/PackedDib.h"
#include "platform/PixelBudget.h"
#include "qtgraphics/ImageBridge.h"

namespace pixmoor::gdi {

namespace {

// A bitmap in a metafile bigger than this (16 Mi pixels at 32 bits) is refused before
// anything is allocated.
constexpr std::int64_t MaxDibBytes = 64LL << 20;

// The size is read from either the 12-byte core header (16-bit unsigned fields) or a larger info
// header (signed fields, with a negative height for top-down rows, hence abs). It is then checked
// at 32 bits per pixel against MaxDibBytes and against the pixel budget.
bool Plausible(const TByteView& info) {
    const bool core = info.U32(0) == 12;
    const std::int64_t width = core ? info.U16(4) : info.S32(4);
    const std::int64_t height = core ? info.U16(6) : std::abs(std::int64_t{info.S32(8)});
    return width > 0 && height > 0 && ImageSizeOf(width, height, 32, MaxDibBytes) &&
           CheckedProduct(width, height, PixelBudget());
}

}  // namespace

TMetafileDib DecodeDib(const TByteView& info, const TByteView& bits, std::uint32_t usage) {
    TMetafileDib dib;
    // Any usage other than RGB colours returns the default with a null image.
    if (usage != DIB_RGB_COLORS) {
        return dib;
    }
    try {
        if (Plausible(info)) {
            dib.BottomUp = DibBottomUp(info);
            dib.Image = CopyToImage(ReadDib(info, bits));
        }
    } catch (const EInvalidGraphic&) {
        dib.Image = QImage();
    } catch (const EStreamError&) {
        dib.Image = QImage();
    }
    return dib;
}

TMetafileDib DecodePackedDib(const TByteView& packed, std::uint32_t usage) {
    try {
        const std::size_t infoSize = DibInfoSize(packed);
        return DecodeDib(packed.Sub(0, infoSize), packed.Sub(infoSize, packed.Size() - infoSize),
                         usage);
    } catch (const EInvalidGraphic&) {
        return {};
    }
}

QRectF DibSourceRect(const TMetafileDib& dib, double x, double y, double width, double height,
                     bool fromBottom) {
    if (fromBottom && dib.BottomUp) {
        // Flips the row origin: in a 100-row bottom-up image, y 10 with height 20 becomes 100 - 10
        // - 20 = 70.
        y = dib.Image.height() - y - height;
    }
    return QRectF(x, y, width, height);
}

}  // namespace pixmoor::gdi
