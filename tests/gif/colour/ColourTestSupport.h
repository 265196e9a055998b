#pragma once

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Color.h"

namespace pixmoor::test {

// A 24-bit bitmap whose pixels are `colors`, row by row from the top.
TBitmap MakeBitmap24(int width, int height, const std::vector<TColor>& colors);

// A 24-bit picture of fixed pseudo-random colours, the same on every machine.
TBitmap RandomBitmap24(int width, int height, std::uint32_t seed);

// The palette index of every pixel of an 8-bit bitmap, row by row from the top.
std::vector<std::uint8_t> Indices(const TBitmap& bitmap);

}  // namespace pixmoor::test
