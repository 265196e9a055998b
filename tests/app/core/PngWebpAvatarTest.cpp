// PNG and WebP avatars, read back by libpng and by libwebp's own decoder and compared with
// the avatar that the resize road made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "platform/Format.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OtherDecoders.h"

namespace pixmoor {
namespace {

using test::DecodeWithLibpng;
using test::DecodeWithLibwebp;
using test::TOtherDecoding;

std::unique_ptr<TBitmap> HatAvatar() {
    TConversionProgress silent;
    return ConvertSource(test::FixturePath("wuffs/hat.bmp").string(), 102, 102, silent);
}

// Three colours in stripes: few enough for a palette.
std::unique_ptr<TBitmap> StripedAvatar() {
    auto stripes = std::make_unique<TBitmap>();
    stripes->SetPixelFormat(TPixelFormat::pf24bit);
    stripes->SetSize(20, 9);
    const TColor colours[] = {RGB(200, 10, 30), RGB(0, 128, 255), RGB(250, 250, 0)};
    for (int y = 0; y < stripes->Height(); ++y) {
        for (int x = 0; x < stripes->Width(); ++x) {
            stripes->SetPixel(x, y, colours[y % 3]);
        }
    }
    return stripes;
}

// A disc of many colours whose alpha falls off over a wide ring, in clear pixels that hold
// random colours.
TBitmap RingAvatar() {
    constexpr int Side = 48;
    TBitmap ring;
    ring.SetPixelFormat(TPixelFormat::pf32bit);
    ring.SetSize(Side, Side);
    ring.SetAlphaFormat(TAlphaFormat::afDefined);
    std::srand(7);
    for (int y = 0; y < Side; ++y) {
        std::uint8_t* bgra = ring.ScanLine(y);
        for (int x = 0; x < Side; ++x, bgra += 4) {
            const double distance = std::hypot(x - Side / 2.0, y - Side / 2.0);
            const int alpha = std::clamp(static_cast<int>((22 - distance) * 32), 0, 255);
            bgra[0] = alpha == 0 ? static_cast<std::uint8_t>(std::rand()) : 128;
            bgra[1] = alpha == 0 ? static_cast<std::uint8_t>(std::rand()) : y * 5;
            bgra[2] = alpha == 0 ? static_cast<std::uint8_t>(std::rand()) : x * 5;
            bgra[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return ring;
}

// The largest difference of any colour channel, or -1 when the sizes differ.
int LargestDifference(const TBitmap& avatar, const TOtherDecoding& decoded) {
    if (avatar.Width() != decoded.Width || avatar.Height() != decoded.Height) {
        return -1;
    }
    int largest = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            const TColor colour = avatar.Pixel(x, y);
            const std::uint8_t* other = decoded.Pixel(x, y);
            for (const int difference : {GetRValue(colour) - other[0], GetGValue(colour) - other[1],
                                         GetBValue(colour) - other[2]}) {
                largest = std::max(largest, std::abs(difference));
            }
        }
    }
    return largest;
}

double MeanDifference(const TBitmap& avatar, const TOtherDecoding& decoded) {
    long total = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            const TColor colour = avatar.Pixel(x, y);
            const std::uint8_t* other = decoded.Pixel(x, y);
            total += std::abs(GetRValue(colour) - other[0]) +
                     std::abs(GetGValue(colour) - other[1]) +
                     std::abs(GetBValue(colour) - other[2]);
        }
    }
    return static_cast<double>(total) / (3.0 * avatar.Width() * avatar.Height());
}

std::size_t ColourCount(const TOtherDecoding& decoded) {
    std::set<std::uint32_t> colours;
    for (std::size_t at = 0; at < decoded.Rgba.size(); at += 4) {
        colours.insert(decoded.Rgba[at] | decoded.Rgba[at + 1] << 8 | decoded.Rgba[at + 2] << 16);
    }
    return colours.size();
}

// Without a byte limit a PNG keeps every pixel exactly; a palette when the avatar's colours
// fit one, colour triples otherwise, never an alpha channel for an opaque avatar.
TEST(PngAvatar, LibpngReadsEveryPixelAsTheAvatarHasIt) {
    const PictureFormatsScope formats;
    const struct {
        const char* name;
        std::unique_ptr<TBitmap> avatar;
        bool palette;
    } cases[] = {
        {"a resized photo", HatAvatar(), false},
        {"three colours", StripedAvatar(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TOtherDecoding decoded =
            DecodeWithLibpng(EncodeAvatar(*c.avatar, {TAvatarFormat::Png}));
        EXPECT_EQ(LargestDifference(*c.avatar, decoded), 0);
        EXPECT_EQ(decoded.Palette, c.palette);
        EXPECT_FALSE(decoded.Alpha);
    }
}

// A byte limit too small for every colour brings them down to a fitted palette, no further
// than needed: one colour more does not fit, and the count the note gives is the file's.
TEST(PngAvatar, AByteLimitTakesTheMostColoursThatFit) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = HatAvatar();
    const std::size_t lossless = EncodeAvatar(*avatar, {TAvatarFormat::Png}).size();
    for (const std::size_t limit : {lossless, lossless / 2, lossless / 4}) {
        SCOPED_TRACE(limit);
        const TFittedAvatar fitted = FitAvatarToBytes(*avatar, {TAvatarFormat::Png}, limit);
        EXPECT_LE(fitted.Bytes.size(), limit);
        const TOtherDecoding decoded = DecodeWithLibpng(fitted.Bytes);
        if (fitted.Encoding.Colors == 0) {
            EXPECT_EQ(LargestDifference(*avatar, decoded), 0);
            continue;
        }
        EXPECT_LE(ColourCount(decoded), static_cast<std::size_t>(fitted.Encoding.Colors));
        EXPECT_EQ(static_cast<std::size_t>(fitted.ShownColors), ColourCount(decoded));
        EXPECT_TRUE(decoded.Palette);
        TAvatarEncoding richer{TAvatarFormat::Png};
        richer.Colors = fitted.Encoding.Colors == FullGifColors ? 0 : fitted.Encoding.Colors + 1;
        EXPECT_GT(EncodeAvatar(*avatar, richer).size(), limit);
    }
}

// A palette holds every colour at each of its alphas, so fewer colours alone would leave an
// avatar with soft edges in a large file of colour and alpha: the alpha comes down to
// fewer levels with the colours, clear stays clear and opaque stays opaque.
TEST(PngAvatar, AByteLimitBringsTheAlphaDownWithTheColours) {
    const PictureFormatsScope formats;
    const TBitmap avatar = RingAvatar();
    const std::size_t lossless = EncodeAvatar(avatar, {TAvatarFormat::Png}).size();
    TAvatarEncoding sixteen{TAvatarFormat::Png};
    sixteen.Colors = 16;
    const std::size_t limit = EncodeAvatar(avatar, sixteen).size();
    ASSERT_LT(limit, lossless / 2);
    const TFittedAvatar fitted = FitAvatarToBytes(avatar, {TAvatarFormat::Png}, limit);
    ASSERT_GE(fitted.Encoding.Colors, 16);
    const TOtherDecoding decoded = DecodeWithLibpng(fitted.Bytes);
    ASSERT_EQ(decoded.Width, avatar.Width());
    EXPECT_TRUE(decoded.Palette);
    EXPECT_TRUE(decoded.Alpha);
    const int levels = std::max(2, std::min(fitted.Encoding.Colors, 256 / fitted.Encoding.Colors));
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            const int alpha = avatar.ScanLine(y)[x * 4 + 3];
            const int stored = decoded.Pixel(x, y)[3];
            EXPECT_LE(std::abs(alpha - stored), 128 / (levels - 1) + 1) << x << "," << y;
            if (alpha == 0 || alpha == 255) {
                EXPECT_EQ(stored, alpha) << x << "," << y;
            }
        }
    }
}

// A WebP is lossy (its colour is stored at half resolution): close to the avatar, closer
// at a higher quality, and opaque.
TEST(WebpAvatar, LibwebpShowsTheAvatarWithinItsLoss) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = HatAvatar();
    const TOtherDecoding best =
        DecodeWithLibwebp(EncodeAvatar(*avatar, {TAvatarFormat::Webp, 100}));
    const TOtherDecoding worst = DecodeWithLibwebp(EncodeAvatar(*avatar, {TAvatarFormat::Webp, 5}));
    ASSERT_GE(LargestDifference(*avatar, best), 0);
    ASSERT_GE(LargestDifference(*avatar, worst), 0);
    EXPECT_LT(MeanDifference(*avatar, best), 8.0);
    EXPECT_LT(MeanDifference(*avatar, best), MeanDifference(*avatar, worst));
    EXPECT_FALSE(best.Alpha);
}

// As for JPEG, a byte limit gives the highest quality whose file fits.
TEST(WebpAvatar, AByteLimitTakesTheHighestQualityThatFits) {
    const PictureFormatsScope formats;
    const std::unique_ptr<TBitmap> avatar = HatAvatar();
    for (const int target : {90, 50, 10}) {
        SCOPED_TRACE(target);
        const std::size_t limit = EncodeAvatar(*avatar, {TAvatarFormat::Webp, target}).size();
        const TFittedAvatar fitted = FitAvatarToBytes(*avatar, {TAvatarFormat::Webp, 100}, limit);
        EXPECT_GE(fitted.Encoding.Quality, target);
        EXPECT_LE(fitted.Bytes.size(), limit);
        for (int higher = fitted.Encoding.Quality + 1; higher <= 100; ++higher) {
            EXPECT_GT(EncodeAvatar(*avatar, {TAvatarFormat::Webp, higher}).size(), limit) << higher;
        }
        EXPECT_GE(LargestDifference(*avatar, DecodeWithLibwebp(fitted.Bytes)), 0);
    }
}

// A soft edge's alpha kept whole can cost more than all of a small avatar's colour: when
// no quality fits that way, the alpha is coded at the quality too. The file keeps its
// alpha, near the avatar's on average, clear and opaque where the avatar is; the note says
// what it cost.
TEST(WebpAvatar, AByteLimitBringsTheAlphaDownWhenTheColoursAloneCannotFit) {
    const PictureFormatsScope formats;
    const TBitmap avatar = RingAvatar();
    const TAvatarEncoding asked{TAvatarFormat::Webp, 100};
    TAvatarEncoding lowest{TAvatarFormat::Webp, 1};
    const std::size_t wholeAlpha = EncodeAvatar(avatar, lowest).size();
    lowest.AlphaQuality = 1;
    const std::size_t limit = EncodeAvatar(avatar, lowest).size();
    ASSERT_LT(limit, wholeAlpha);
    const TFittedAvatar fitted = FitAvatarToBytes(avatar, asked, limit);
    EXPECT_LE(fitted.Bytes.size(), limit);
    EXPECT_LT(fitted.Encoding.AlphaQuality, FullQuality);
    EXPECT_EQ(fitted.Encoding.AlphaQuality, fitted.Encoding.Quality);
    EXPECT_EQ(FittingNote(asked, fitted, limit),
              Format("quality %d, transparency at quality %d to fit %zu bytes",
                     fitted.Encoding.Quality, fitted.Encoding.Quality, limit));
    const TOtherDecoding decoded = DecodeWithLibwebp(fitted.Bytes);
    ASSERT_EQ(decoded.Width, avatar.Width());
    ASSERT_TRUE(decoded.Alpha);
    long alphaError = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            const int alpha = avatar.ScanLine(y)[x * 4 + 3];
            const int stored = decoded.Pixel(x, y)[3];
            alphaError += std::abs(alpha - stored);
            if (alpha == 0 || alpha == 255) {
                EXPECT_EQ(stored, alpha) << x << "," << y;
            }
        }
    }
    // Low alpha qualities keep only a few levels, so single pixels on the ring may be far
    // off; on average they stay within an eighth of the range.
    EXPECT_LT(static_cast<double>(alphaError) / (avatar.Width() * avatar.Height()), 32.0);
    // A limit the whole alpha meets keeps it whole.
    EXPECT_EQ(FitAvatarToBytes(avatar, asked, wholeAlpha).Encoding.AlphaQuality, FullQuality);
}

}  // namespace
}  // namespace pixmoor
