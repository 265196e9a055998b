#pragma once

#include <cstdint>

// What one document may allocate. GIF sizes are 16-bit, so a single damaged frame could
// ask for 4 GiB; these caps turn such a file into a clear error. Fuzzing builds lower
// them, so the fuzzer spends its time in the reader rather than in filling huge frames.
#ifndef PIXMOOR_GIF_MAX_FRAME_PIXELS
#define PIXMOOR_GIF_MAX_FRAME_PIXELS (std::int64_t{1} << 28)
#endif
#ifndef PIXMOOR_GIF_MAX_DOCUMENT_BYTES
#define PIXMOOR_GIF_MAX_DOCUMENT_BYTES (std::int64_t{1} << 30)
#endif

namespace pixmoor::giflimits {

inline constexpr std::int64_t MaxFramePixels = PIXMOOR_GIF_MAX_FRAME_PIXELS;
inline constexpr std::int64_t MaxDocumentPixelBytes = PIXMOOR_GIF_MAX_DOCUMENT_BYTES;

}  // namespace pixmoor::giflimits
