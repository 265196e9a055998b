// Sources with alpha keep it on the road: resampled on premultiplied colours, written with
// it as PNG and WebP, clear below one half in a GIF, shown over a background in a JPEG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OtherDecoders.h"

namespace pixmoor {
namespace {

using test::TOtherDecoding;

// Every pixel that is not clear has this colour; the clear ones hold random colours.
constexpr std::uint8_t Visible[3] = {200, 40, 20};
constexpr int AvatarSide = 10;

const std::string Fixture() {
    return test::OwnFixturePath("alpha-garbage-24x24.png").string();
}

std::unique_ptr<TBitmap> AlphaAvatar(TShrinkFilter filter = TShrinkFilter::Bilinear) {
    TConversionProgress silent;
    return ConvertSource(Fixture(), AvatarSide, AvatarSide, silent, filter);
}

const std::uint8_t* Bgra(const TBitmap& avatar, int x, int y) {
    return avatar.ScanLine(y) + x * 4;
}

// How far an unpremultiplied 8-bit colour may lie from the true one at this alpha: the
// premultiplied value was rounded to a level, which is 255 / alpha levels once divided.
int ColourTolerance(int alpha) {
    return 1 + 255 / alpha;
}

// The alpha the bilinear filter gives at a target pixel, worked out in floating point on
// the source's alpha from its positions: a premultiplied reference, as a colour does not
// enter it.
double ReferenceAlpha(const TOtherDecoding& source, const TAxisSample& row,
                      const TAxisSample& column) {
    const double fy = row.Fraction / 65536.0;
    const double fx = column.Fraction / 65536.0;
    const auto alpha = [&](int x, int y) { return static_cast<double>(source.Pixel(x, y)[3]); };
    return (1 - fy) * ((1 - fx) * alpha(column.Near, row.Near) + fx * alpha(column.Far, row.Near)) +
           fy * ((1 - fx) * alpha(column.Near, row.Far) + fx * alpha(column.Far, row.Far));
}

// Clear pixels of any colour add nothing to their neighbours: every pixel of the avatar
// that is not clear shows the one visible colour, and the bilinear alpha follows a
// reference worked out independently.
TEST(AlphaRoad, ResamplesOnPremultipliedColours) {
    const PictureFormatsScope formats;
    const TOtherDecoding source = test::DecodeWithLibpng(test::FileBytes(Fixture()));
    ASSERT_EQ(source.Width, 24);
    const TResampleSteps steps = ResampleSteps(24, 24, AvatarSide, AvatarSide);
    const std::vector<TAxisSample> rows = AxisSamples(24, AvatarSide, steps.YStep);
    const std::vector<TAxisSample> columns = AxisSamples(24, AvatarSide, steps.XStep);
    for (const TShrinkFilter filter : {TShrinkFilter::Bilinear, TShrinkFilter::Smooth}) {
        const std::unique_ptr<TBitmap> avatar = AlphaAvatar(filter);
        ASSERT_EQ(avatar->AlphaFormat(), TAlphaFormat::afDefined);
        int partly = 0;
        for (int y = 0; y < AvatarSide; ++y) {
            for (int x = 0; x < AvatarSide; ++x) {
                SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
                const std::uint8_t* pixel = Bgra(*avatar, x, y);
                const int alpha = pixel[3];
                if (filter == TShrinkFilter::Bilinear) {
                    EXPECT_NEAR(alpha, ReferenceAlpha(source, rows[y], columns[x]), 1.0);
                }
                if (alpha == 0) {
                    EXPECT_EQ(pixel[0] & pixel[1] & pixel[2], 255) << "clear pixels are white";
                    continue;
                }
                partly += alpha < 255;
                for (int channel = 0; channel < 3; ++channel) {
                    EXPECT_NEAR(pixel[2 - channel], Visible[channel], ColourTolerance(alpha));
                }
            }
        }
        EXPECT_GT(partly, 0) << "the edge is blended";
    }
}

// PNG and WebP keep the alpha (libpng and libwebp read it back); a GIF is clear where the
// alpha is below one half; a JPEG shows the avatar over the background.
TEST(AlphaRoad, EachOutputKeepsWhatItCanOfTheAlpha) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = AlphaAvatar();
    const TOtherDecoding png = test::DecodeWithLibpng(EncodeAvatar(*avatar, {TAvatarFormat::Png}));
    const TOtherDecoding webp =
        test::DecodeWithLibwebp(EncodeAvatar(*avatar, {TAvatarFormat::Webp, 100}));
    EXPECT_TRUE(png.Alpha);
    EXPECT_TRUE(webp.Alpha);
    TAvatarEncoding jpegOnBlue{TAvatarFormat::Jpeg, 100};
    jpegOnBlue.Background = RGB(0, 0, 255);
    const TBitmap jpeg =
        AvatarAsSaved(*avatar, EncodeAvatar(*avatar, jpegOnBlue), TAvatarFormat::Jpeg);
    // Above 75 the octree's colours; at 75 or below the web cube and the optimizer.
    const TBitmap gif =
        AvatarAsSaved(*avatar, EncodeAvatar(*avatar, {TAvatarFormat::Gif}), TAvatarFormat::Gif);
    const TBitmap tidied =
        AvatarAsSaved(*avatar, EncodeAvatar(*avatar, {TAvatarFormat::Gif, 50}), TAvatarFormat::Gif);
    ASSERT_EQ(png.Width, AvatarSide);
    ASSERT_EQ(webp.Width, AvatarSide);
    ASSERT_EQ(gif.AlphaFormat(), TAlphaFormat::afDefined);
    ASSERT_EQ(tidied.AlphaFormat(), TAlphaFormat::afDefined);
    double jpegError = 0;
    for (int y = 0; y < AvatarSide; ++y) {
        for (int x = 0; x < AvatarSide; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            const std::uint8_t* pixel = Bgra(*avatar, x, y);
            const int alpha = pixel[3];
            EXPECT_EQ(png.Pixel(x, y)[3], alpha);
            EXPECT_NEAR(webp.Pixel(x, y)[3], alpha, 2);
            if (alpha > 0) {
                for (int channel = 0; channel < 3; ++channel) {
                    EXPECT_EQ(png.Pixel(x, y)[channel], pixel[2 - channel]);
                }
            }
            EXPECT_EQ(Bgra(gif, x, y)[3], alpha < 128 ? 0 : 255);
            EXPECT_EQ(Bgra(tidied, x, y)[3], alpha < 128 ? 0 : 255);
            const TColor shown = jpeg.Pixel(x, y);
            const double blue = (pixel[0] * alpha + 255.0 * (255 - alpha)) / 255;
            const double red = pixel[2] * alpha / 255.0;
            jpegError += std::abs(GetBValue(shown) - blue) + std::abs(GetRValue(shown) - red);
        }
    }
    // JPEG keeps colour at half resolution, so on so small a picture the sharp edge between
    // red and blue bleeds far; the clear corner shows the background itself.
    EXPECT_LT(jpegError / (2 * AvatarSide * AvatarSide), 25.0);
    const TColor corner = jpeg.Pixel(0, 0);
    EXPECT_LE(GetRValue(corner), 4);
    EXPECT_LE(GetGValue(corner), 4);
    EXPECT_GE(GetBValue(corner), 245);
}

}  // namespace
}  // namespace pixmoor
