#include <gtest/gtest.h>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// Icons and metafiles reach the working bitmap drawn on white in the screen's format,
// at their natural size.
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

}  // namespace
}  // namespace pixmoor
