// The smooth JPEG road decodes at a DCT scale and averages the rest; it must stay within a
// level, on average, of averaging the whole upright picture exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/core/AreaResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/SmoothJpegAvatar.h"
#include "app/core/SourceCrop.h"
#include "app/core/SourceLoading.h"
#include "tests/app/core/SameAvatar.h"
#include "tests/support/DisplayDepthScope.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SyntheticJpeg.h"

namespace pixmoor {
namespace {

TBitmap ExactAverage(const std::string& file, int maxWidth, int maxHeight,
                     const TSourceCrop& crop = {}) {
    TBitmap working;
    LoadJpegSource(working, file);
    CropSource(working, crop);
    const TFitResult fit = FitToLimits(working.Width(), working.Height(), maxWidth, maxHeight);
    TBitmap target;
    target.SetWidth(fit.TargetWidth);
    target.SetHeight(fit.TargetHeight);
    TSilentProgress silent;
    ResampleArea(working, target, silent);
    return target;
}

// The mean difference of all channels of all pixels, in levels.
double MeanDifference(const TBitmap& a, const TBitmap& b) {
    long total = 0;
    const int bytes = a.Width() * 3;
    for (int y = 0; y < a.Height(); ++y) {
        for (int i = 0; i < bytes; ++i) {
            total += std::abs(a.ScanLine(y)[i] - b.ScanLine(y)[i]);
        }
    }
    return static_cast<double>(total) / (static_cast<double>(bytes) * a.Height());
}

struct TSmoothCase {
    int Width;
    int Height;
    test::TJpegShape Shape;
    int MaxWidth;
    int MaxHeight;
};

// Scales 1/2 to 1/8, every usual sampling, turned photos, and avatars of all sizes.
const TSmoothCase Cases[] = {
    {1203, 901, {}, 102, 102},
    {1203, 901, {.LumaH = 1, .LumaV = 1}, 150, 150},
    {901, 1203, {.LumaH = 2, .LumaV = 1, .Orientation = 6}, 102, 102},
    {2400, 1600, {.Grayscale = true}, 40, 40},
    {2400, 1600, {.Progressive = true, .Orientation = 3}, 150, 150},
    {3001, 777, {.Orientation = 8, .Quality = 60}, 20, 20},
};

TEST(SmoothJpegAvatar, StaysWithinALevelOfExactAreaAveraging) {
    const test::TempDir folder;
    for (const TSmoothCase& c : Cases) {
        const std::string file = folder.File("photo.jpg").string();
        test::WriteSyntheticJpeg(file, c.Width, c.Height, c.Shape);
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " within " << c.MaxWidth
                                        << " x " << c.MaxHeight);
        TConversionProgress silent;
        const std::unique_ptr<TBitmap> avatar =
            SmoothJpegAvatar(file, c.MaxWidth, c.MaxHeight, silent, {});
        ASSERT_NE(avatar, nullptr);
        const TBitmap exact = ExactAverage(file, c.MaxWidth, c.MaxHeight);
        ASSERT_EQ(avatar->Width(), exact.Width());
        ASSERT_EQ(avatar->Height(), exact.Height());
        ASSERT_EQ(avatar->PixelFormat(), TPixelFormat::pf24bit);
        EXPECT_LE(MeanDifference(*avatar, exact), 1.0);
    }
}

// A square or crop of the upright photo is averaged from the scaled photo too, its edges
// where they fall inside scaled pixels: a square, a rectangle, a rectangle cut square and
// a strip too narrow for 1/8.
TEST(SmoothJpegAvatar, SquaresAndCropsStayWithinALevelToo) {
    const test::TempDir folder;
    const std::string file = folder.File("photo.jpg").string();
    test::WriteSyntheticJpeg(file, 2403, 1601, {.Orientation = 6});
    const TSourceCrop crops[] = {
        {.Crop = std::nullopt, .Square = true},
        {.Crop = Bounds(13, 27, 1300, 1000)},
        {.Crop = Bounds(461, 3, 1100, 2050), .Square = true},
        {.Crop = Bounds(5, 1, 45, 2401)},
    };
    for (const TSourceCrop& crop : crops) {
        SCOPED_TRACE(test::CropLabel(crop));
        TConversionProgress silent;
        const std::unique_ptr<TBitmap> avatar =
            SmoothJpegAvatar(file, 102, 102, silent, {.AutoOrient = true, .Crop = crop});
        ASSERT_NE(avatar, nullptr);
        const TBitmap exact = ExactAverage(file, 102, 102, crop);
        ASSERT_EQ(avatar->Width(), exact.Width());
        ASSERT_EQ(avatar->Height(), exact.Height());
        EXPECT_LE(MeanDifference(*avatar, exact), 1.0);
    }
}

TEST(SmoothJpegAvatar, LeavesToTheWholeRoadWhatNoScaleHelps) {
    const test::TempDir folder;
    const std::string file = folder.File("photo.jpg").string();
    test::WriteSyntheticJpeg(file, 700, 500);
    TConversionProgress silent;
    EXPECT_EQ(SmoothJpegAvatar(file, 700, 500, silent, {}), nullptr) << "fits";
    EXPECT_EQ(SmoothJpegAvatar(file, 150, 150, silent, {}), nullptr) << "under 1/2 too small";
    EXPECT_NE(SmoothJpegAvatar(file, 80, 80, silent, {}), nullptr);
    const test::DisplayDepthScope eightBit(8);
    EXPECT_EQ(SmoothJpegAvatar(file, 80, 80, silent, {}), nullptr);
}

}  // namespace
}  // namespace pixmoor
