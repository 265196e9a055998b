#pragma once

#include <QImage>
#include <cstdint>

#include "platform/ByteView.h"

namespace pixmoor::gdi {

inline constexpr std::uint32_t DIB_RGB_COLORS = 0;

// A bitmap embedded in a metafile record, ready to draw.
struct TMetafileDib {
    QImage Image;  // null when the bitmap cannot be drawn
    bool BottomUp = true;
};

// Decodes an embedded DIB. A bitmap that cannot be drawn (colours given as palette
// indices, a compression we do not read, damaged or absurdly large) comes back null and
// is skipped, as the graphics interface skips a blit it cannot do.
TMetafileDib DecodeDib(const TByteView& info, const TByteView& bits, std::uint32_t usage);
TMetafileDib DecodePackedDib(const TByteView& packed, std::uint32_t usage);

// The source rectangle of a DIB blit in image rows from the top. StretchDIBits and
// SetDIBitsToDevice count the rows of a bottom-up DIB from its bottom.
QRectF DibSourceRect(const TMetafileDib& dib, double x, double y, double width, double height,
                     bool fromBottom);

}  // namespace pixmoor::gdi
