#pragma once

#include <cstdint>
#include <span>

namespace pixmoor {

// The orientation (1..8) that a JPEG file's EXIF block gives its picture. A file without
// one, or with a damaged or out-of-range tag, counts as upright (1): the orientation is a
// hint for showing the picture, never a reason to refuse it.
int JpegExifOrientation(std::span<const std::uint8_t> jpeg);

}  // namespace pixmoor
