/*
 * Rounds each channel to one of six cube levels and returns the web-cube index, writing the cube
 * colour back into the pixel.
 */
#include "gif/colour/NetscapeColorLookup.h"

namespace pixmoor {

namespace {

// 0..47 give level 0, 48..98 level 1, ..., 252..255 level 5.
int CubeLevel(std::uint8_t value) {
    // Level boundaries fall 3 below the multiples of 51.
    return (value + 3) / 51;
}

std::uint8_t CubeValue(int level) {
    return static_cast<std::uint8_t>(51 * level);
}

}  // namespace

std::uint8_t TNetscapeColorLookup::NearestIndex(TRGB& color) {
    const int red = CubeLevel(color.Red);
    const int green = CubeLevel(color.Green);
    const int blue = CubeLevel(color.Blue);
    color = {CubeValue(red), CubeValue(green), CubeValue(blue)};
    // (204, 0, 255) gives levels (4, 0, 5), so index 36 x 4 + 5 = 149.
    return static_cast<std::uint8_t>(36 * red + 6 * green + blue);
}

}  // namespace pixmoor
