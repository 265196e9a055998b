#pragma once

#include "platform/Bitmap.h"
#include "platform/Stream.h"

namespace pixmoor {

// Writes an uncompressed BMP in the bitmap's own pixel format: a BITMAPINFOHEADER, the
// colour table of indexed formats, bottom-up rows. 16-bit 5-6-5 pixels carry their bit
// fields; 15-bit ones are the plain 16-bit layout.
void WriteBmp(TStream& stream, const TBitmap& bitmap);

}  // namespace pixmoor
