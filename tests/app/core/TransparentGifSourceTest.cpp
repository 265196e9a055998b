// A transparent GIF source shrunk into an avatar: its transparent pixels hold a colour no
// viewer shows, which must not darken the edges of what is visible.
#include <gtest/gtest.h>

#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "gif/model/GIFImage.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

constexpr TColor Red = RGB(255, 0, 0);

TEST(TransparentGifSource, EdgesKeepTheirColourWithoutDarkSpecks) {
    const PictureFormatsScope formats;
    const test::TempDir folder;
    // A red logo on a transparent ground, whose transparent pixels store black.
    TBitmap logo;
    logo.SetPixelFormat(TPixelFormat::pf24bit);
    logo.SetSize(60, 45);
    for (int y = 0; y < logo.Height(); ++y) {
        for (int x = 0; x < logo.Width(); ++x) {
            const bool inside = x >= 17 && x < 44 && y >= 11 && y < 33;
            logo.SetPixel(x, y, inside ? Red : clBlack);
        }
    }
    logo.SetTransparent(true);
    const std::string file = folder.File("logo.gif").string();
    {
        const std::unique_ptr<TGIFImage> gif = NewGIFDocument();
        gif->Assign(logo);
        gif->SaveToFile(file);
    }
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar = ConvertSource(file, 25, 25, silent);
    ASSERT_EQ(avatar->Width(), 25);
    int red = 0;
    for (int y = 0; y < avatar->Height(); ++y) {
        for (int x = 0; x < avatar->Width(); ++x) {
            const TColor pixel = avatar->Pixel(x, y);
            EXPECT_TRUE(pixel == Red || pixel == clBlack) << x << "," << y;
            red += pixel == Red ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace pixmoor
