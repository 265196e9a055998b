#pragma once

namespace pixmoor::giftexts {

// Messages of the colour engine; callers and tests refer to them by name.
inline constexpr const char* UnsupportedPixelFormat = "Unsupported PixelFormat";
inline constexpr const char* InvalidImageDimensions = "Invalid image dimensions";
inline constexpr const char* DIBAllocationFailed = "Failed to allocate memory for GIF DIB";
inline constexpr const char* InvalidReductionDepth = "Invalid reduction depth (%d): use 1 to 8";
inline constexpr const char* InvalidOctreeSize =
    "An octree palette holds 1 to 256 colors of 1 to 8 color bits";

}  // namespace pixmoor::giftexts
