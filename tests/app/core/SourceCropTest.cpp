// The part of a source kept before fitting: a crop rectangle, the largest centred square,
// or both, and the refusal of a rectangle outside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/core/Conversion.h"
#include "app/core/FitToLimits.h"
#include "app/core/PictureFormats.h"
#include "app/core/SourceCrop.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

TEST(SourceCrop, KeepsTheRectangleThenTheCentredSquare) {
    const struct {
        int width, height;
        std::optional<TRect> crop;
        bool square;
        TRect kept;
    } cases[] = {
        {300, 200, std::nullopt, false, {0, 0, 300, 200}},
        {300, 200, std::nullopt, true, {50, 0, 250, 200}},
        // An odd difference: the extra column is cut from the right, the extra row from
        // the bottom.
        {301, 200, std::nullopt, true, {50, 0, 250, 200}},
        {200, 301, std::nullopt, true, {0, 50, 200, 250}},
        {100, 100, std::nullopt, true, {0, 0, 100, 100}},
        {1, 150, std::nullopt, true, {0, 74, 1, 75}},
        {24, 24, TRect{2, 3, 12, 8}, false, {2, 3, 12, 8}},
        {24, 24, TRect{2, 3, 12, 8}, true, {4, 3, 9, 8}},
        {24, 24, TRect{20, 20, 24, 24}, false, {20, 20, 24, 24}},
        {24, 24, TRect{0, 0, 24, 24}, true, {0, 0, 24, 24}},
    };
    for (const auto& c : cases) {
        const TRect kept = CroppedRectangle(c.width, c.height, {c.crop, c.square});
        EXPECT_EQ(CropText(kept), CropText(c.kept))
            << c.width << " x " << c.height << (c.crop ? " crop " + CropText(*c.crop) : "")
            << (c.square ? " square" : "");
        EXPECT_EQ(kept.Left, c.kept.Left);
        EXPECT_EQ(kept.Top, c.kept.Top);
    }
}

TEST(SourceCrop, ARectangleNotWhollyInsideThePictureIsRefused) {
    const TRect outside[] = {
        {0, 0, 25, 24},    // one column too wide
        {0, 0, 24, 25},    // one row too tall
        {20, 0, 30, 5},    // starts inside, ends outside
        {-1, 0, 5, 5},     // starts before the picture
        {30, 30, 40, 40},  // wholly outside
        {5, 5, 5, 10},     // no columns
    };
    for (const TRect& rectangle : outside) {
        EXPECT_EQ(test::MessageOf<ECropOutsidePicture>([&] {
                      CroppedRectangle(24, 24, {rectangle, false});
                  }),
                  "The crop " + CropText(rectangle) + " does not lie inside the 24 x 24 picture");
        EXPECT_THROW(CroppedRectangle(24, 24, {rectangle, true}), ECropOutsidePicture);
    }
}

// Every pixel format keeps its pixels (1- and 4-bit ones at 24 bits), and a picture with
// alpha keeps its alpha.
TEST(SourceCrop, CutsThePixelsOfEveryFormat) {
    for (const TPixelFormat format :
         {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit, TPixelFormat::pf24bit,
          TPixelFormat::pf32bit}) {
        TBitmap whole;
        whole.SetPixelFormat(TPixelFormat::pf24bit);
        whole.SetSize(9, 7);
        for (int y = 0; y < whole.Height(); ++y) {
            for (int x = 0; x < whole.Width(); ++x) {
                whole.SetPixel(x, y, (x + y) % 3 == 0 ? clBlack : RGB(255, 255, 255));
            }
        }
        whole.SetPixelFormat(format);
        whole.SetAlphaFormat(TAlphaFormat::afDefined);
        TBitmap cropped(whole);
        CropSource(cropped, {TRect{2, 1, 7, 4}, false});
        ASSERT_EQ(cropped.Width(), 5);
        ASSERT_EQ(cropped.Height(), 3);
        EXPECT_EQ(cropped.AlphaFormat(), whole.AlphaFormat());
        for (int y = 0; y < cropped.Height(); ++y) {
            for (int x = 0; x < cropped.Width(); ++x) {
                EXPECT_EQ(cropped.Pixel(x, y), whole.Pixel(x + 2, y + 1))
                    << whole.BitsPerPixel() << " bits at " << x << ", " << y;
            }
        }
    }
}

// A JPEG photo, which the conversion otherwise shrinks without holding it whole, gives
// with a crop exactly what the whole road gives for the cropped picture.
TEST(SourceCrop, TheConversionFitsWhatTheCropKeeps) {
    const PictureFormatsScope formats;
    for (const char* source : {"wuffs/hat.jpeg", "wuffs/hat.bmp"}) {
        SCOPED_TRACE(source);
        const std::string file = test::FixturePath(source).string();
        TBitmap expected;
        ASSERT_TRUE(LoadSourceBitmap(expected, file));
        TSourceOptions options;
        options.Crop = {TRect{10, 5, 60, 45}, true};
        CropSource(expected, options.Crop);
        ASSERT_EQ(expected.Width(), 40);
        const TFitResult fit = FitToLimits(40, 40, 30, 30);
        TBitmap target;
        target.SetWidth(fit.TargetWidth);
        target.SetHeight(fit.TargetHeight);
        TSilentProgress quiet;
        ResampleBilinear(expected, target, quiet);
        TConversionProgress silent;
        const std::unique_ptr<TBitmap> avatar =
            ConvertSource(file, 30, 30, silent, TShrinkFilter::Bilinear, options);
        ASSERT_EQ(avatar->Width(), target.Width());
        ASSERT_EQ(avatar->Height(), target.Height());
        for (int y = 0; y < target.Height(); ++y) {
            ASSERT_EQ(std::memcmp(avatar->ScanLine(y), target.ScanLine(y),
                                  static_cast<std::size_t>(target.Width()) * 3),
                      0)
                << "row " << y;
        }
    }
}

// What a caller is shown to choose the crop on: the whole picture, turned upright, once per
// conversion, before the crop cuts it; the avatar is still made of the cropped part.
TEST(SourceCrop, TheConversionShowsTheWholeUprightPictureFirst) {
    class Watcher : public TConversionProgress {
    public:
        void UprightSourceLoaded(const TBitmap& picture) override { Shown.push_back(picture); }
        std::vector<TBitmap> Shown;
    };
    const PictureFormatsScope formats;
    TBitmap upright;
    upright.LoadFromFile(test::FixturePath("formats/references/orientation-1.jpg.bmp").string());
    const std::string photo = test::FixturePath("formats/orientation-6.jpg").string();
    TSourceOptions options;
    options.Crop = {std::nullopt, true};
    Watcher watcher;
    const std::unique_ptr<TBitmap> avatar =
        ConvertSource(photo, 150, 150, watcher, TShrinkFilter::Bilinear, options);
    ASSERT_EQ(watcher.Shown.size(), 1U);
    const TBitmap& shown = watcher.Shown.front();
    ASSERT_EQ(shown.Width(), upright.Width());
    ASSERT_EQ(shown.Height(), upright.Height());
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            ASSERT_EQ(shown.Pixel(x, y), upright.Pixel(x, y)) << x << ", " << y;
        }
    }
    const int side = std::min(upright.Width(), upright.Height());
    EXPECT_EQ(avatar->Width(), std::min(side, 150));
    EXPECT_EQ(avatar->Height(), avatar->Width());
}

}  // namespace
}  // namespace pixmoor
