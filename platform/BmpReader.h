#pragma once

#include "platform/Bitmap.h"
#include "platform/Stream.h"

namespace pixmoor {

// Reads a BMP file (OS/2 1.x and 2.x headers, BITMAPINFOHEADER, V4 and V5; 1, 4, 8, 16,
// 24 and 32 bits; uncompressed, RLE4, RLE8 and bit fields; bottom-up and top-down) from
// the stream's position. The bitmap keeps the file's own pixel format where one exists
// (indexed formats with their colour table, 16-bit files as pf15bit or pf16bit).
// A damaged file raises EInvalidGraphic.
TBitmap ReadBmp(TStream& stream);

}  // namespace pixmoor
