#include <gtest/gtest.h>

#include "formats/PNGImage.h"
#include "formats/SourceFormats.h"
#include "platform/AlphaBlend.h"
#include "platform/Exceptions.h"
#include "platform/FileFormats.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "tests/formats/FormatFixtures.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::Decoded;
using test::FormatFixture;
using test::FormatFixtureBytes;
using test::FormatReference;

// Every reader gives what ImageMagick shows for the same file, flattened on white: to the
// rounding for lossless data, within a little for lossy codecs whose colour conversion
// may round differently. A picture with transparency keeps it as alpha; the others come
// at 24 bits as before.
TEST(FormatDecode, MatchesImageMagick) {
    constexpr int Rounding = 1;
    constexpr int Lossy = 3;
    const struct {
        const char* file;
        int tolerance;
        bool alpha;
    } cases[] = {
        {"upright.png", Rounding, false},
        {"rgba.png", Rounding, true},
        {"gray16.png", Rounding, false},
        {"palette-trns.png", Rounding, true},
        {"interlaced.png", Rounding, false},
        {"lossy.webp", Lossy, false},
        {"lossless-alpha.webp", Rounding, true},
        {"animated.webp", Rounding, false},
        {"photo.avif", Lossy, false},
        {"alpha.avif", Rounding, true},
        {"photo.heic", Lossy, false},
        {"alpha.heic", Lossy, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TBitmap decoded = Decoded(c.file, FormatFixtureBytes(c.file));
        EXPECT_EQ(decoded.PixelFormat(), c.alpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
        EXPECT_EQ(decoded.AlphaFormat(),
                  c.alpha ? TAlphaFormat::afDefined : TAlphaFormat::afIgnored);
        const TBitmap ours = Flattened(decoded, clWhite);
        EXPECT_EQ(ours.PixelFormat(), TPixelFormat::pf24bit);
        const int difference = test::LargestDifference(ours, FormatReference(c.file));
        EXPECT_GE(difference, 0) << "the sizes differ";
        EXPECT_LE(difference, c.tolerance);
    }
}

// An animated WebP shows its first frame with the alpha the decoder's canvas holds, as a
// still WebP does: the top row of the fixture's first frame is red at alpha 255, 200, 100
// and 0.
TEST(FormatDecode, AnAnimatedWebPsFirstFrameKeepsItsAlpha) {
    const TBitmap decoded =
        Decoded("anim-alpha.webp", test::FileBytes(test::OwnFixturePath("anim-alpha.webp")));
    ASSERT_EQ(decoded.AlphaFormat(), TAlphaFormat::afDefined);
    ASSERT_EQ(decoded.Width(), 4);
    const std::uint8_t alphas[] = {255, 200, 100, 0};
    for (int x = 0; x < 4; ++x) {
        const std::uint8_t* pixel = decoded.ScanLine(0) + x * 4;
        EXPECT_EQ(pixel[3], alphas[x]) << "column " << x;
        if (alphas[x] != 0) {
            EXPECT_EQ(RGB(pixel[2], pixel[1], pixel[0]), RGB(200, 40, 20)) << "column " << x;
        }
    }
}

// The formats join the picture machinery: the open dialog offers them and a picture
// holder loads them by extension, in any letter case.
TEST(FormatDecode, RegisteredWithThePictureMachinery) {
    RegisterSourceFormats();
    for (const char* extension : {"png", "webp", "avif", "heic", "heif"}) {
        SCOPED_TRACE(extension);
        EXPECT_NE(FindGraphicClass(extension), nullptr);
        EXPECT_NE(GraphicFilter().find(std::string("*.") + extension), std::string::npos);
    }
    TPicture picture;
    picture.LoadFromFile(FormatFixture("photo.heic"));
    EXPECT_EQ(picture.Graphic()->ClassName(), "THEIFImage");
    EXPECT_EQ(picture.Width(), 48);
    EXPECT_EQ(picture.Height(), 32);
    UnregisterSourceFormats();
    EXPECT_EQ(FindGraphicClass("png"), nullptr);
}

// The graphic keeps the file as read, shares it with its copies and keeps its size.
TEST(FormatDecode, KeepsTheFileAndItsSize) {
    const std::vector<std::uint8_t> file = FormatFixtureBytes("rgba.png");
    TMemoryStream in(file);
    TPNGImage png;
    png.LoadFromStream(in);
    TPNGImage copy;
    copy.Assign(png);
    TMemoryStream out;
    copy.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), file);
    EXPECT_EQ(copy.Width(), 48);
    try {
        copy.SetWidth(10);
        FAIL() << "resized";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ(error.what(), "Cannot change the size of a PNG image");
    }
    EXPECT_EQ(copy.Width(), 48);
}

// A failed load leaves the graphic as it was.
TEST(FormatDecode, FailedLoadKeepsThePicture) {
    TPNGImage png;
    TMemoryStream good(FormatFixtureBytes("upright.png"));
    png.LoadFromStream(good);
    TMemoryStream bad(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});
    EXPECT_THROW(png.LoadFromStream(bad), EInvalidGraphic);
    EXPECT_EQ(png.Width(), 48);
    EXPECT_EQ(png.Height(), 32);
}

}  // namespace
}  // namespace pixmoor
