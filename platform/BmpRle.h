#pragma once

#include <cstdint>
#include <vector>

namespace pixmoor::bmp {

// Unpacks RLE8 (fourBit false) or RLE4 data into one index per pixel, rows in file order
// (bottom row first). Pixels the data skips over keep index 0; pixels past the end of a
// row are dropped. Runs and deltas that leave the picture at the top, and data that ends
// before its end-of-bitmap code, raise EInvalidGraphic.
std::vector<std::uint8_t> DecodeRle(const std::vector<std::uint8_t>& data, int width, int height,
                                    bool fourBit);

}  // namespace pixmoor::bmp
