// Pictures with alpha drawn on white, checked to the level: the comparison with ImageMagick
// allows every file a level's difference, so it cannot see how a half level rounds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "formats/RgbaPixels.h"
#include "platform/Color.h"

namespace pixmoor {
namespace {

TEST(DrawnOnWhite, EachChannelIsBlendedAndRoundedToTheNearestLevel) {
    struct Case {
        std::array<std::uint8_t, 4> Rgba;
        std::array<int, 3> Shown;  // red, green, blue
    };
    // (1 x 128 + 255 x 127) / 255 = 127.5 rounds up to 128; 50 at alpha 50 gives 214.8,
    // 1 gives 205.2 and 200 gives 244.2.
    const std::vector<Case> cases{{{1, 1, 1, 128}, {128, 128, 128}},
                                  {{50, 1, 200, 50}, {215, 205, 244}},
                                  {{0, 0, 0, 128}, {127, 127, 127}},
                                  {{10, 20, 30, 255}, {10, 20, 30}},
                                  {{10, 20, 30, 0}, {255, 255, 255}}};
    TRgbaPixels pixels{static_cast<int>(cases.size()), 1, {}};
    for (const Case& c : cases) {
        pixels.Bytes.insert(pixels.Bytes.end(), c.Rgba.begin(), c.Rgba.end());
    }
    const TBitmap drawn = DrawnOnWhite(pixels);
    EXPECT_EQ(drawn.PixelFormat(), TPixelFormat::pf24bit);
    for (int x = 0; x < pixels.Width; ++x) {
        const Case& c = cases[static_cast<std::size_t>(x)];
        const TColor shown = drawn.Pixel(x, 0);
        EXPECT_EQ((std::array<int, 3>{GetRValue(shown), GetGValue(shown), GetBValue(shown)}),
                  c.Shown)
            << int{c.Rgba[0]} << "," << int{c.Rgba[1]} << "," << int{c.Rgba[2]} << " at alpha "
            << int{c.Rgba[3]};
    }
}

}  // namespace
}  // namespace pixmoor
