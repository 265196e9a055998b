#pragma once

#include <cstddef>

#include "jpeg/LibJpeg.h"
#include "platform/Palette.h"

namespace pixmoor::jpeg {

// What the library may allocate for itself (whole-image coefficient and quantizer
// buffers) on top of our pixels; a hostile header cannot make it take more.
inline constexpr std::size_t LibraryMemoryLimit = std::size_t{1} << 30;

// Sets up a decompressor whose header was read the way every picture is decoded: full
// size, block smoothing, the floating-point DCT, colour in the bitmap's blue-green-red
// order, and 236 quantized colours for grayscale files and, when eightBitOutput is set,
// for every file. Four-component (CMYK, YCCK) files keep their four samples.
void ConfigureDecoding(jpeg_decompress_struct& info, bool eightBitOutput);

// The palette of a quantized decode, from the library's colour map once decoding started.
TPalette PaletteFromColorMap(const jpeg_decompress_struct& info);

}  // namespace pixmoor::jpeg
