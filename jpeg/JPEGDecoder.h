#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace pixmoor::jpeg {

// Decodes a whole JPEG file at full size with block smoothing and the floating-point DCT.
// Colour files give 24-bit blue-green-red bitmaps; grayscale files, and every file when
// eightBitOutput is set, give 8-bit bitmaps with at most 236 colours chosen by the
// library's quantizer. Four-component (CMYK, YCCK) files are converted to 24 bits.
// Raises EJPEG for what the library cannot decode; damage it can decode around (a file
// cut short, corrupt data) only gives a warning.
struct TJPEGDecoded {
    TBitmap Bitmap;
    // The message code of the library's first warning, 0 for none.
    int Warning = 0;
};
TJPEGDecoded DecodeJPEGBitmap(std::span<const std::uint8_t> bytes, bool eightBitOutput);

}  // namespace pixmoor::jpeg
