#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/DecodedGraphic.h"
#include "platform/Bitmap.h"

namespace pixmoor::test {

// A file of tests/data/formats.
std::string FormatFixture(const std::string& name);
std::vector<std::uint8_t> FormatFixtureBytes(const std::string& name);

// ImageMagick's decoding of that file, upright and on white (references/NAME.bmp).
TBitmap FormatReference(const std::string& name);

// A new graphic of the class registered for the file name's extension.
std::unique_ptr<TDecodedGraphic> GraphicFor(const std::string& name);

// The bytes decoded by a graphic of that class.
TBitmap Decoded(const std::string& name, const std::vector<std::uint8_t>& bytes,
                bool autoOrient = true);

// The largest difference of any channel of any pixel, or -1 when the sizes differ.
int LargestDifference(const TBitmap& ours, const TBitmap& reference);

}  // namespace pixmoor::test
