#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/AreaResampler.h"
#include "app/core/BilinearResampler.h"
#include "app/core/animation/FrameResizer.h"
#include "platform/Exceptions.h"
#include "tests/app/core/animation/AnimationTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

constexpr TShrinkFilter Filters[] = {TShrinkFilter::Bilinear, TShrinkFilter::Smooth};

// An opaque picture whose every channel varies.
TRgbaPixels Pattern(int width, int height, int seed) {
    TRgbaPixels picture;
    picture.Width = width;
    picture.Height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Bytes.insert(picture.Bytes.end(),
                                 {static_cast<std::uint8_t>(x * 7 + y * 3 + seed),
                                  static_cast<std::uint8_t>(x * y + seed * 5),
                                  static_cast<std::uint8_t>(y * 11 - x + seed), 255});
        }
    }
    return picture;
}

TRgbaPixels Resized(const TRgbaPixels& canvas, int width, int height, TShrinkFilter filter) {
    TFrameResizer resizer(canvas.Width, canvas.Height, width, height, filter);
    TRgbaPixels target;
    std::vector<std::uint8_t> seen;
    resizer.Resize(canvas, Bounds(0, 0, canvas.Width, canvas.Height), target, seen);
    return target;
}

// An opaque picture shrinks to exactly what the still avatar's resamplers make of it.
TEST(FrameResizer, AnOpaquePictureShrinksAsTheStillAvatarDoes) {
    const TRgbaPixels canvas = Pattern(173, 91, 0);
    TBitmap source;
    source.SetPixelFormat(TPixelFormat::pf24bit);
    source.SetSize(canvas.Width, canvas.Height);
    for (int y = 0; y < canvas.Height; ++y) {
        for (int x = 0; x < canvas.Width; ++x) {
            const std::uint8_t* pixel = canvas.Row(y) + x * 4;
            source.SetPixel(x, y, RGB(pixel[0], pixel[1], pixel[2]));
        }
    }
    for (const TShrinkFilter filter : Filters) {
        const TRgbaPixels shrunk = Resized(canvas, 60, 32, filter);
        TBitmap still;
        still.SetSize(60, 32);
        TSilentProgress silent;
        if (filter == TShrinkFilter::Smooth) {
            ResampleArea(source, still, silent);
        } else {
            ResampleBilinear(source, still, silent);
        }
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 60; ++x) {
                const std::uint8_t* pixel = shrunk.Row(y) + x * 4;
                ASSERT_EQ(RGB(pixel[0], pixel[1], pixel[2]), still.Pixel(x, y)) << x << "," << y;
                ASSERT_EQ(pixel[3], 255);
            }
        }
    }
}

// Pictures that change a rectangle at a time, shrunk one after another, come out as each
// picture shrunk on its own: the parts worked out again are all that could change.
TEST(FrameResizer, ChangingPartOfTheCanvasGivesWhatAFreshShrinkGives) {
    const TRect changes[] = {Bounds(10, 5, 7, 3), Bounds(0, 0, 1, 1), Bounds(90, 40, 10, 10),
                             Bounds(33, 0, 1, 50), Bounds(0, 49, 100, 1)};
    for (const TShrinkFilter filter : Filters) {
        for (const auto& [width, height] : {std::pair{37, 19}, std::pair{100, 50}}) {
            TRgbaPixels canvas = Pattern(100, 50, 0);
            TFrameResizer resizer(100, 50, width, height, filter);
            TRgbaPixels target;
            std::vector<std::uint8_t> seen;
            resizer.Resize(canvas, Bounds(0, 0, 100, 50), target, seen);
            int seed = 1;
            for (const TRect& change : changes) {
                const TRgbaPixels other = Pattern(100, 50, seed++ * 40);
                for (int y = change.Top; y < change.Bottom; ++y) {
                    std::copy_n(other.Row(y) + change.Left * 4, change.Width() * 4,
                                canvas.Row(y) + change.Left * 4);
                }
                resizer.Resize(canvas, change, target, seen);
                ASSERT_EQ(target.Bytes, Resized(canvas, width, height, filter).Bytes)
                    << width << "x" << height << " after change " << seed - 1;
            }
        }
    }
}

// A picture transparent on its left 20 columns and red on its right 20: shrunk to 13
// columns, the transparent part stays transparent, and the pixel on the edge is either
// transparent or the red of its opaque part (to rounding), never red darkened by the clear
// part. Averaged, the edge shows the blend with white before it is decided.
TEST(FrameResizer, TransparencyStaysAndEdgesKeepTheirColour) {
    TRgbaPixels canvas;
    canvas.Width = 40;
    canvas.Height = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 40; ++x) {
            canvas.Bytes.insert(canvas.Bytes.end(),
                                x < 20 ? std::initializer_list<std::uint8_t>{0, 0, 0, 0}
                                       : std::initializer_list<std::uint8_t>{200, 30, 40, 255});
        }
    }
    const auto isRed = [](const std::uint8_t* pixel) {
        return std::abs(pixel[0] - 200) <= 1 && std::abs(pixel[1] - 30) <= 1 &&
               std::abs(pixel[2] - 40) <= 1 && pixel[3] == 255;
    };
    const auto isClear = [](const std::uint8_t* pixel) {
        return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0;
    };
    for (const TShrinkFilter filter : Filters) {
        TFrameResizer resizer(40, 8, 13, 3, filter);
        TRgbaPixels target;
        std::vector<std::uint8_t> seen;
        resizer.Resize(canvas, Bounds(0, 0, 40, 8), target, seen);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 13; ++x) {
                const std::uint8_t* pixel = target.Row(y) + x * 4;
                EXPECT_TRUE(x < 6   ? isClear(pixel)
                            : x > 6 ? isRed(pixel)
                                    : isClear(pixel) || isRed(pixel))
                    << "column " << x;
            }
        }
        EXPECT_EQ(seen[0], 255) << "a transparent pixel shows white";
    }
    TFrameResizer smooth(40, 8, 13, 3, TShrinkFilter::Smooth);
    TRgbaPixels target;
    std::vector<std::uint8_t> seen;
    smooth.Resize(canvas, Bounds(0, 0, 40, 8), target, seen);
    EXPECT_GT(seen[6 * 3 + 1], 30) << "the edge shows red blended with white";
    EXPECT_LT(seen[6 * 3 + 1], 255);
}

// The pictures are fitted into the limits as a still source is, and a picture that shows
// the same as the one before joins it with its delay.
TEST(ReadAvatarAnimation, FitsThePicturesAndJoinsRepeatedOnes) {
    const TRgbaPixels p = Pattern(300, 200, 0);
    const TRgbaPixels q = Pattern(300, 200, 90);
    test::ScriptedReader reader({p, p, q, q, q, p}, {1, 2, 3, 4, 5, 6});
    reader.Loops = 7;
    const TAvatarAnimation animation =
        ReadAvatarAnimation(reader, 102, 102, TShrinkFilter::Bilinear);
    EXPECT_EQ(animation.Width, 102);
    EXPECT_EQ(animation.Height, 68);
    EXPECT_EQ(animation.LoopCount, std::optional<std::uint16_t>(7));
    ASSERT_EQ(animation.Frames.size(), 3u);
    EXPECT_EQ(animation.Frames[0].Delay, 3);
    EXPECT_EQ(animation.Frames[1].Delay, 12);
    EXPECT_EQ(animation.Frames[2].Delay, 6);
    EXPECT_EQ(animation.Frames[0].Picture.Bytes, animation.Frames[2].Picture.Bytes);
    EXPECT_EQ(animation.Frames[0].Picture.Bytes,
              Resized(p, 102, 68, TShrinkFilter::Bilinear).Bytes);
}

// A picture that fits is never enlarged nor changed.
TEST(ReadAvatarAnimation, APictureThatFitsStaysAsItIs) {
    const TRgbaPixels p = Pattern(60, 40, 3);
    test::ScriptedReader reader({p, Pattern(60, 40, 4)}, {5, 5});
    const TAvatarAnimation animation = ReadAvatarAnimation(reader, 102, 102, TShrinkFilter::Smooth);
    EXPECT_EQ(animation.Width, 60);
    EXPECT_EQ(animation.Height, 40);
    EXPECT_EQ(animation.Frames[0].Picture.Bytes, p.Bytes);
}

// What cannot become an animated avatar is refused with a message that says why.
TEST(ReadAvatarAnimation, RefusesWhatCannotBecomeAnAvatar) {
    TRgbaPixels thin = Pattern(510, 1, 0);
    test::ScriptedReader line({thin, Pattern(510, 1, 9)}, {5, 5});
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>(
                  [&] { ReadAvatarAnimation(line, 102, 102, TShrinkFilter::Bilinear); }),
              "A 510 x 1 picture cannot become an avatar within these limits: it would be "
              "102 x 0 pixels");
    test::ScriptedReader many(
        {Pattern(2, 2, 0), Pattern(2, 2, 1), Pattern(2, 2, 2), Pattern(2, 2, 3)}, {1, 1, 1, 1});
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>(
                  [&] { ReadAvatarAnimation(many, 102, 102, TShrinkFilter::Bilinear, 12); }),
              "The animation is too long for an avatar: more than 3 frames of 2 x 2 pixels");
}

}  // namespace
}  // namespace pixmoor
