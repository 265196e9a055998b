/*
 * Builds the fixed palettes. Their entry orders match the index arithmetic of the cube, grey-ramp
 * and monochrome lookups.
 */
#include "gif/colour/Palettes.h"

#include <vector>

namespace pixmoor {

namespace {

TPaletteEntry Gray(int level) {
    const auto value = static_cast<std::uint8_t>(level);
    // The fourth field of the entry is left 0.
    return {value, value, value, 0};
}

}  // namespace

TPalette MakeWebCubePalette() {
    std::vector<TPaletteEntry> entries;
    entries.reserve(216);
    // Red outermost, then green, then blue, so levels (r, g, b) land at 36r + 6g + b: (1, 2, 3) is
    // entry 51, colour (51, 102, 153).
    for (int red = 0; red < 6; ++red) {
        for (int green = 0; green < 6; ++green) {
            for (int blue = 0; blue < 6; ++blue) {
                entries.push_back({static_cast<std::uint8_t>(51 * red),
                                   static_cast<std::uint8_t>(51 * green),
                                   static_cast<std::uint8_t>(51 * blue), 0});
            }
        }
    }
    return TPalette(std::move(entries));
}

TPalette MakeGrayRampPalette() {
    std::vector<TPaletteEntry> entries;
    entries.reserve(256);
    for (int level = 0; level < 256; ++level) {
        entries.push_back(Gray(level));
    }
    return TPalette(std::move(entries));
}

TPalette MakeBlackWhitePalette() {
    return TPalette{Gray(0), Gray(255)};
}

TPalette MakeSystemGrayPalette() {
    return TPalette{Gray(0), Gray(128), Gray(192), Gray(255)};
}

TPalette MakeHalftonePalette() {
    return HalftonePalette();
}

}  // namespace pixmoor
