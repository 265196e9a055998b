#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/core/AreaResampler.h"
#include "app/core/BilinearResampler.h"
#include "platform/Bitmap.h"

namespace pixmoor {
namespace {

TBitmap Picture(int width, int height, TColor (*colour)(int x, int y)) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, colour(x, y));
        }
    }
    return bitmap;
}

TBitmap Shrunk(TBitmap source, int width, int height,
               void (*resample)(TBitmap&, TBitmap&, TResampleProgress&)) {
    TBitmap target;
    target.SetSize(width, height);
    TSilentProgress silent;
    resample(source, target, silent);
    return target;
}

TEST(AreaResampler, AveragesExactlyTheAreaEachPixelCovers) {
    const TBitmap ramp = Picture(3, 1, [](int x, int) {
        return RGB(static_cast<std::uint8_t>(x * 90), 0, static_cast<std::uint8_t>(255 - x * 90));
    });
    // 3 -> 2: the first pixel covers source 0 and half of 1, the second half of 1 and 2.
    const TBitmap shrunk = Shrunk(ramp, 2, 1, ResampleArea);
    EXPECT_EQ(shrunk.Pixel(0, 0), RGB(30, 0, 225));   // (0 + 90 / 2) / 1.5, (255 + 165 / 2) / 1.5
    EXPECT_EQ(shrunk.Pixel(1, 0), RGB(150, 0, 105));  // (90 / 2 + 180) / 1.5
    EXPECT_EQ(shrunk.PixelFormat(), TPixelFormat::pf24bit);
}

// A uniform picture keeps its exact colour at every ratio, also those that cut pixels.
TEST(AreaResampler, AUniformPictureStaysUniform) {
    const TBitmap teal = Picture(317, 211, [](int, int) { return RGB(12, 130, 141); });
    for (const auto& [width, height] :
         {std::pair{102, 68}, {150, 1}, {1, 150}, {7, 5}, {317, 211}}) {
        const TBitmap shrunk = Shrunk(teal, width, height, ResampleArea);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(shrunk.Pixel(x, y), RGB(12, 130, 141)) << width << "x" << height;
            }
        }
    }
}

// A zone plate whose rings grow finer outwards, up to the source's own limit: shrunk to a
// tenth, every ring finer than twice the target's pixel pitch should fade to the mean.
// Bilinear sampling folds those rings back as moire; averaging keeps far less of them.
TEST(AreaResampler, AZonePlateLeavesFarLessMoireThanBilinear) {
    constexpr int Side = 1000;
    constexpr int Target = 100;
    const TBitmap plate = Picture(Side, Side, [](int x, int y) {
        const double r2 = (x - Side / 2.0) * (x - Side / 2.0) + (y - Side / 2.0) * (y - Side / 2.0);
        const auto v = static_cast<std::uint8_t>(
            std::lround(127.5 + 127.5 * std::cos(std::numbers::pi * r2 / Side)));
        return RGB(v, v, v);
    });
    // The ring frequency at radius r is r / Side cycles per source pixel: beyond r = 100
    // it passes 0.1, twice the target's limit of 0.05.
    const auto moire = [&](const TBitmap& shrunk) {
        double energy = 0;
        int count = 0;
        for (int y = 0; y < Target; ++y) {
            for (int x = 0; x < Target; ++x) {
                const double r =
                    std::hypot((x + 0.5) * 10 - Side / 2.0, (y + 0.5) * 10 - Side / 2.0);
                if (r > 150 && r < 480) {
                    const double deviation = GetRValue(shrunk.Pixel(x, y)) - 127.5;
                    energy += deviation * deviation;
                    ++count;
                }
            }
        }
        return energy / count;
    };
    const double bilinear = moire(Shrunk(plate, Target, Target, ResampleBilinear));
    const double area = moire(Shrunk(plate, Target, Target, ResampleArea));
    EXPECT_GT(bilinear, 1000.0) << "the plate does not test what it should";
    EXPECT_LT(area, bilinear / 10) << "bilinear " << bilinear << ", area " << area;
}

}  // namespace
}  // namespace pixmoor
