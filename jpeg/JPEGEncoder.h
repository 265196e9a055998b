#pragma once

#include "platform/Bitmap.h"

namespace pixmoor {
class TStream;
}

namespace pixmoor::jpeg {

// Encodes a non-empty bitmap of any pixel format (from its 24-bit form) as a baseline
// JFIF file with the library's defaults at the given quality (1..100) and the
// floating-point DCT, writing it to target. Raises EJPEG when the library fails.
void EncodeJPEGBitmap(const TBitmap& bitmap, int quality, TStream& target);

}  // namespace pixmoor::jpeg
