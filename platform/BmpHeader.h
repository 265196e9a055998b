#pragma once

#include <array>
#include <cstdint>

#include "platform/Palette.h"
#include "platform/Stream.h"

namespace pixmoor::bmp {

// Everything the headers and the colour table of a BMP file say, checked for sense.
struct Header {
    std::int64_t PixelStart = 0;  // stream position of the first pixel byte
    std::int64_t PixelBytes = 0;  // bytes from there to the end of the stream
    int Width = 0;
    int Height = 0;  // always positive; see TopDown
    bool TopDown = false;
    int BitsPerPixel = 0;
    std::uint32_t Compression = 0;         // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
    std::array<std::uint32_t, 3> Masks{};  // red, green, blue for BI_BITFIELDS
    TPalette ColorTable;
};

// Reads the file header, the information header and the colour table from the stream's
// position, leaving the stream at the first pixel byte. Raises EInvalidGraphic for a
// file that is damaged, lies about its sizes, or uses a variant we do not read.
Header ReadHeader(TStream& stream);

}  // namespace pixmoor::bmp
