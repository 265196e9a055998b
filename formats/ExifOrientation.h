#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pixmoor {

// The orientation (1..8) that a JPEG file's EXIF block gives its picture. A file without
// one, or with a damaged or out-of-range tag, counts as upright (1): the orientation is a
// hint for showing the picture, never a reason to refuse it.
int JpegExifOrientation(std::span<const std::uint8_t> jpeg);

// The same for one APP1 segment's contents (after its length), for a reader that meets the
// file's segments one by one: nothing when the segment holds no EXIF block, else the
// orientation it gives (upright when the block is damaged).
std::optional<int> ExifSegmentOrientation(std::span<const std::uint8_t> segment);

}  // namespace pixmoor
