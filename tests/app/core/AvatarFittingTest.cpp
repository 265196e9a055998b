#include <gtest/gtest.h>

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
    const std::size_t smallest = EncodeAvatar(*avatar, {TAvatarFormat::Gif, 100, 1}).size();
    try {
        FitAvatarToBytes(*avatar, octree, 100);
        FAIL() << "100 bytes cannot hold this avatar";
    } catch (const EAvatarTooLarge& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The avatar does not fit in 100 bytes: the smallest file came to " +
                      std::to_string(smallest) + " bytes");
    }
}

}  // namespace
}  // namespace pixmoor
