#pragma once

#include <cstddef>

#include "jpeg/JPEGContext.h"

namespace pixmoor::jpeg {

// A file cut short is decoded around (the rest of the picture is grey), but one that ends
// far before its stated size could even be described would only make the bitmap take
// memory for grey: such a file is refused before anything is allocated.
void RequireDataForPixels(const jpeg_decompress_struct& info, std::size_t fileBytes);

// Starts decoding. The library refuses a picture whose whole-image buffers (a progressive
// file keeps every coefficient) exceed its memory cap with "Backing store not supported",
// which names neither the cause nor the size; this says both.
void StartDecompress(TDecompressor& jpeg);

}  // namespace pixmoor::jpeg
