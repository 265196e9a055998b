#pragma once

#include <cstdint>
#include <vector>

namespace pixmoor::test {

// A picture as another program's decoder shows it: rows top down, red, green, blue, alpha.
struct TOtherDecoding {
    int Width = 0;
    int Height = 0;
    // Whether the file stores palette indices rather than colours.
    bool Palette = false;
    // Whether the file stores an alpha channel or palette entries that are not opaque.
    bool Alpha = false;
    std::vector<std::uint8_t> Rgba;

    const std::uint8_t* Pixel(int x, int y) const {
        return Rgba.data() + (static_cast<std::size_t>(y) * Width + x) * 4;
    }
};

// Decoded by libpng, never by our reader. Fails the calling test (Width 0) when libpng
// refuses the file.
TOtherDecoding DecodeWithLibpng(const std::vector<std::uint8_t>& file);
// Decoded by libwebp's own decoder, as its dwebp tool decodes.
TOtherDecoding DecodeWithLibwebp(const std::vector<std::uint8_t>& file);

}  // namespace pixmoor::test
