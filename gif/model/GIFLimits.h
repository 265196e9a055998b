#pragma once

#include <cstdint>

// What one document may allocate. GIF sizes are 16-bit, so a single damaged frame could
// ask for 4 GiB; these caps turn such a file into a clear error.
namespace pixmoor::giflimits {

inline constexpr std::int64_t MaxFramePixels = std::int64_t{1} << 28;
inline constexpr std::int64_t MaxDocumentPixelBytes = std::int64_t{1} << 30;

}  // namespace pixmoor::giflimits
