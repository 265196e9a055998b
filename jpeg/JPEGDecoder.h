#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace pixmoor::jpeg {

// Decodes a whole JPEG file at full size with block smoothing and the floating-point DCT.
// Colour files give 24-bit blue-green-red bitmaps; grayscale files, and every file when
// eightBitOutput is set, give 8-bit bitmaps with at most 236 colours chosen by the
// library's quantizer. Four-component (CMYK, YCCK) files are converted to 24 bits.
// Raises EJPEG for what the library cannot decode.
TBitmap DecodeJPEGBitmap(std::span<const std::uint8_t> bytes, bool eightBitOutput);

}  // namespace pixmoor::jpeg
