#pragma once

#include <cstdint>

#include "gif/model/GIFFormat.h"

// What one document may allocate. GIF sizes are 16-bit, so a single damaged frame could
// ask for 4 GiB; these caps turn such a file into a clear error. The frames together stay
// at half a gigabyte, so that with the screen composed from them (at most the pixel
// budget, four bytes a pixel, and its working copy) a conversion stays near a gigabyte.
// Fuzzing builds lower them, so the fuzzer spends its time in the reader rather than in
// filling huge frames.
#ifndef PIXMOOR_GIF_MAX_FRAME_PIXELS
#define PIXMOOR_GIF_MAX_FRAME_PIXELS (std::int64_t{1} << 28)
#endif
#ifndef PIXMOOR_GIF_MAX_DOCUMENT_BYTES
#define PIXMOOR_GIF_MAX_DOCUMENT_BYTES (std::int64_t{1} << 29)
#endif

namespace pixmoor::giflimits {

inline constexpr std::int64_t MaxFramePixels = PIXMOOR_GIF_MAX_FRAME_PIXELS;
inline constexpr std::int64_t MaxDocumentPixelBytes = PIXMOOR_GIF_MAX_DOCUMENT_BYTES;

// The most pixels one byte of Image Data can give: a code takes at least one bit, and its
// string is at most as long as the table holds entries.
inline constexpr std::int64_t MaxPixelsPerDataByte = 8 * (gifformat::MaxLZWCodes + 1);

}  // namespace pixmoor::giflimits
