#pragma once

#include "platform/Bitmap.h"
#include "platform/ByteView.h"

namespace pixmoor {

// Device-independent bitmaps as icons and metafiles embed them: a BITMAPINFO (header,
// bit masks, colour table) and the pixel bits, without the BMP file header.

// The size of the BITMAPINFO at the start of a packed DIB, where the bits follow it.
std::size_t DibInfoSize(const TByteView& dib);

// Decodes the DIB through the BMP reader. A height other than 0 replaces the header's
// (icons store the colour and mask parts' heights added). Raises EInvalidGraphic for a
// damaged or unsupported DIB.
TBitmap ReadDib(const TByteView& info, const TByteView& bits, int height = 0);

// True for a DIB stored bottom row first (the usual order).
bool DibBottomUp(const TByteView& info);

}  // namespace pixmoor
