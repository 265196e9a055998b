#include <gtest/gtest.h>

#include <set>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

std::unique_ptr<TBitmap> Avatar(const std::string& fixture) {
    TConversionProgress silent;
    return ConvertSource(test::FixturePath(fixture).string(), 150, 150, silent);
}

// The size does not fall strictly with the quality, so the search must give what trying
// every quality gives: the highest one up to the asked quality whose file fits.
TEST(AvatarFitting, JpegTakesTheHighestQualityThatFits) {
    const PictureFormatsScope formats;
    for (const char* fixture : {"wuffs/harvesters.jpeg", "wuffs/hat.bmp", "metafiles/shapes.emf"}) {
        const std::unique_ptr<TBitmap> avatar = Avatar(fixture);
        std::vector<std::size_t> sizes(101);
        for (int quality = 1; quality <= 100; ++quality) {
            sizes[quality] = EncodeAvatar(*avatar, {TAvatarFormat::Jpeg, quality}).size();
        }
        for (const int asked : {100, 80}) {
            for (const std::size_t limit : {sizes[1], sizes[40] - 1, sizes[70], sizes[100] + 1}) {
                int expected = asked;
                while (sizes[expected] > limit) {
                    --expected;
                }
                const TFittedAvatar fitted =
                    FitAvatarToBytes(*avatar, {TAvatarFormat::Jpeg, asked}, limit);
                EXPECT_EQ(fitted.Encoding.Quality, expected) << fixture << " " << limit;
                EXPECT_EQ(fitted.Bytes.size(), sizes[expected]);
            }
        }
    }
}

TEST(AvatarFitting, GifTriesTheAskedRuleThenTheOtherThenFewerColours) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = Avatar("wuffs/harvesters.jpeg");
    const TAvatarEncoding octree{TAvatarFormat::Gif, 90};
    const std::vector<std::uint8_t> asked = EncodeAvatar(*avatar, octree);
    EXPECT_EQ(FitAvatarToBytes(*avatar, octree, asked.size()).Bytes, asked);

    std::size_t previous = asked.size();
    for (const std::size_t limit : {asked.size() * 3 / 4, asked.size() / 2, asked.size() / 4}) {
        const TFittedAvatar fitted = FitAvatarToBytes(*avatar, octree, limit);
        EXPECT_LE(fitted.Bytes.size(), limit);
        EXPECT_LE(fitted.Bytes.size(), previous);
        EXPECT_EQ(fitted.Bytes, EncodeAvatar(*avatar, fitted.Encoding));
        previous = fitted.Bytes.size();
    }
    const std::size_t smallest = EncodeAvatar(*avatar, {TAvatarFormat::Gif, 90, 1}).size();
    try {
        FitAvatarToBytes(*avatar, octree, 100);
        FAIL() << "100 bytes cannot hold this avatar";
    } catch (const EAvatarTooLarge& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The avatar does not fit in 100 bytes: the smallest file came to " +
                      std::to_string(smallest) + " bytes");
    }
}

// Colour counts between powers of two count too, and each is optimised: the count found
// fits while the next one up does not, and the note counts the colours the file shows.
TEST(AvatarFitting, GifKeepsTheMostColoursThatFit) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = Avatar("wuffs/harvesters.jpeg");
    for (const std::size_t limit : {3000u, 4000u, 6000u}) {
        const TFittedAvatar fitted = FitAvatarToBytes(*avatar, {TAvatarFormat::Gif, 58}, limit);
        const int colors = fitted.Encoding.Colors;
        ASSERT_GT(colors, 0) << limit;
        EXPECT_LE(fitted.Bytes.size(), limit);
        EXPECT_EQ(fitted.Bytes, EncodeAvatar(*avatar, fitted.Encoding));
        EXPECT_GT(EncodeAvatar(*avatar, {TAvatarFormat::Gif, 58, colors + 1}).size(), limit)
            << colors << " colours at " << limit;
        EXPECT_GE(fitted.ShownColors, 2);
        EXPECT_LE(fitted.ShownColors, colors);
    }
}

// The octree merges a node's children at once, so for this picture it gives 2 colours for
// every count from 3 to 7; a count asked for a byte limit is the count the file shows.
TEST(AvatarFitting, EveryColourCountGivesThatManyColours) {
    const PictureFormatsScope formats;
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar =
        ConvertSource(test::FixturePath("wuffs/hat.bmp").string(), 102, 102, silent);
    for (const int colors : {2, 3, 5, 7, 12, 40}) {
        const TBitmap shown = AvatarAsSaved(
            *avatar, EncodeAvatar(*avatar, {TAvatarFormat::Gif, 58, colors}), TAvatarFormat::Gif);
        std::set<TColor> seen;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                seen.insert(shown.Pixel(x, y));
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(colors));
    }
}

// A transparent avatar's pixels of its transparent colour are not seen: they take no
// entry of a palette fitted to a byte limit and darken none, so a red and blue logo on a
// transparent black ground keeps its two colours exactly in two.
TEST(AvatarFitting, TransparentPixelsTakeNoColoursOfAFittedPalette) {
    const PictureFormatsScope formats;
    TBitmap logo;
    logo.SetPixelFormat(TPixelFormat::pf24bit);
    logo.SetSize(40, 30);
    for (int y = 0; y < logo.Height(); ++y) {
        for (int x = 0; x < logo.Width(); ++x) {
            const bool inside = x >= 8 && x < 32 && y >= 6 && y < 24;
            logo.SetPixel(x, y, !inside ? clBlack : x < 20 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        }
    }
    logo.SetTransparent(true);
    const TBitmap shown =
        AvatarAsSaved(logo, EncodeAvatar(logo, {TAvatarFormat::Gif, 90, 2}), TAvatarFormat::Gif);
    for (int y = 0; y < logo.Height(); ++y) {
        for (int x = 0; x < logo.Width(); ++x) {
            ASSERT_EQ(shown.Pixel(x, y), logo.Pixel(x, y)) << x << "," << y;
        }
    }
}

// At the wizard's default limits the harvesters avatar keeps about as many colours within
// 2,500 bytes as ImageMagick's quantizer does (ten), where a ladder of powers of two
// without the optimizer fell to two.
TEST(AvatarFitting, ASmallLimitKeepsManyColours) {
    const PictureFormatsScope formats;
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar =
        ConvertSource(test::FixturePath("wuffs/harvesters.jpeg").string(), 102, 102, silent);
    const TFittedAvatar fitted = FitAvatarToBytes(*avatar, {TAvatarFormat::Gif, 58}, 2500);
    EXPECT_LE(fitted.Bytes.size(), 2500u);
    EXPECT_GE(fitted.ShownColors, 8);
}

// The save, the saved sizes and "Show as saved" take the encoding from one place: the asked
// one without a limit, the fitted one with it.
TEST(AvatarFitting, TheChosenEncodingIsTheAskedOneUnlessTheLimitNeedsAnother) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = Avatar("wuffs/hat.bmp");
    for (const TAvatarEncoding asked :
         {TAvatarEncoding{TAvatarFormat::Jpeg, 80}, TAvatarEncoding{TAvatarFormat::Gif, 60}}) {
        const std::vector<std::uint8_t> bytes = EncodeAvatar(*avatar, asked);
        EXPECT_EQ(ChooseAvatarEncoding(*avatar, asked, std::nullopt).Bytes, bytes);
        EXPECT_EQ(ChooseAvatarEncoding(*avatar, asked, bytes.size()).Encoding, asked);
        const TFittedAvatar smaller = ChooseAvatarEncoding(*avatar, asked, bytes.size() / 2);
        EXPECT_EQ(smaller.Bytes.size(),
                  FitAvatarToBytes(*avatar, asked, bytes.size() / 2).Bytes.size());
        EXPECT_NE(smaller.Encoding, asked);
    }
}

TEST(AvatarFitting, TheNoteSaysWhatTheLimitGaveUp) {
    constexpr TAvatarFormat Jpeg = TAvatarFormat::Jpeg;
    constexpr TAvatarFormat Gif = TAvatarFormat::Gif;
    const struct {
        TAvatarFormat Format;
        int Asked, Quality, Colors, ShownColors;
        std::size_t Limit;
        const char* Note;
    } cases[] = {
        {Jpeg, 90, 90, 0, 0, 4000, ""},
        {Jpeg, 90, 61, 0, 0, 4000, "quality 61 to fit 4000 bytes"},
        {Gif, 58, 58, 17, 16, 3000, "16 colours to fit 3000 bytes"},
        {Gif, 90, 90, 2, 1, 300, "1 colour to fit 300 bytes"},
        {Gif, 58, 100, 0, 0, 3000, "quality 100 to fit 3000 bytes"},
        {Gif, 90, 90, 0, 0, 3000, ""},
    };
    for (const auto& c : cases) {
        const TFittedAvatar chosen{{c.Format, c.Quality, c.Colors}, {}, c.ShownColors};
        EXPECT_EQ(FittingNote({c.Format, c.Asked}, chosen, c.Limit), c.Note);
    }
}

}  // namespace
}  // namespace pixmoor
