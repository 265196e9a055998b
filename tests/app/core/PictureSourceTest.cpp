#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "platform/AlphaBlend.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OtherDecoders.h"

namespace pixmoor {
namespace {

// Icons and metafiles reach the working bitmap at their natural size, drawn on white in
// the screen's format (or, for an icon with alpha of its own, at 32 bits with its clear
// pixels white).
TEST(PictureSource, IconsAndMetafilesAreDrawnOnWhiteAtNaturalSize) {
    const PictureFormatsScope formats;
    struct Case {
        std::string file;
        int width;
        int height;
        TPoint painted;
        TColor colour;
    };
    const Case cases[] = {
        {test::OwnFixturePath("icon-32bit-sizes.ico").string(), 48, 48, {24, 24}, RGB(0, 0, 0xFF)},
        {test::FixturePath("metafiles/shapes.wmf").string(), 187, 137, {30, 20}, RGB(0xFF, 0, 0)},
    };
    for (const Case& c : cases) {
        TBitmap working;
        ASSERT_TRUE(LoadSourceBitmap(working, c.file)) << c.file;
        EXPECT_EQ(working.Width(), c.width);
        EXPECT_EQ(working.Height(), c.height);
        EXPECT_EQ(working.BitsPerPixel(), 32) << "the screen's format";
        EXPECT_EQ(working.Pixel(c.painted.X, c.painted.Y), c.colour) << c.file;
    }
    TBitmap icon;
    LoadPictureSource(icon, cases[0].file);
    EXPECT_EQ(icon.Pixel(0, 0), clWhite) << "transparent parts stay white";
}

// An icon image with an alpha channel of its own (32 bits, or PNG) keeps it; one with only
// an AND mask is drawn on white as before. Shown on white, each is what ImageMagick shows.
TEST(PictureSource, IconsWithAlphaOfTheirOwnKeepIt) {
    const PictureFormatsScope formats;
    const struct {
        const char* name;
        TAlphaFormat alpha;
    } cases[] = {
        {"icon-32bit-sizes", TAlphaFormat::afDefined},
        {"icon-png256", TAlphaFormat::afDefined},
        {"icon-4bit", TAlphaFormat::afIgnored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap working;
        ASSERT_TRUE(LoadPictureSource(working,
                                      test::OwnFixturePath(std::string(c.name) + ".ico").string()));
        EXPECT_EQ(working.AlphaFormat(), c.alpha);
        const test::TOtherDecoding reference = test::DecodeWithLibpng(
            test::FileBytes(test::OwnFixturePath(std::string(c.name) + ".on-white.png")));
        const TBitmap shown = Flattened(working, clWhite);
        ASSERT_EQ(shown.Width(), reference.Width);
        ASSERT_EQ(shown.Height(), reference.Height);
        int largest = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                const TColor ours = shown.Pixel(x, y);
                const std::uint8_t* theirs = reference.Pixel(x, y);
                largest = std::max({largest, std::abs(GetRValue(ours) - theirs[0]),
                                    std::abs(GetGValue(ours) - theirs[1]),
                                    std::abs(GetBValue(ours) - theirs[2])});
            }
        }
        EXPECT_LE(largest, 1);
    }
}

}  // namespace
}  // namespace pixmoor
