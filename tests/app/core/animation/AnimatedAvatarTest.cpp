#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "platform/Stream.h"
#include "tests/app/core/animation/AnimationTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

test::GiflibPlayback PlayedAvatar(const std::filesystem::path& source,
                                  const TAnimationSettings& settings) {
    const std::optional<TFittedAnimation> made = MakeAnimatedAvatar(source.string(), settings);
    if (!made) {
        ADD_FAILURE() << source << " made no animation";
        return {};
    }
    const test::TempDir folder;
    TMemoryStream(made->Bytes).SaveToFile(folder.File("avatar.gif").string());
    return test::GiflibPlay(folder.File("avatar.gif"));
}

// Each disposal method's file through the whole road, small enough to keep its size:
// giflib plays the avatar as it plays the source, the same pictures for the same times,
// transparent where the source is, with the same looping count (none where it has none).
TEST(AnimatedAvatar, EveryDisposalMethodComesThroughAsGiflibPlaysTheSource) {
    const PictureFormatsScope formats;
    for (const char* name :
         {"anim-keep.gif", "anim-background.gif", "anim-previous.gif", "anim-undefined.gif"}) {
        const std::filesystem::path source = test::OwnFixturePath(name);
        const test::GiflibPlayback expected = test::GiflibPlay(source);
        TAnimationSettings roomy;
        roomy.MaxWidth = roomy.MaxHeight = 150;
        const test::GiflibPlayback played = PlayedAvatar(source, roomy);
        EXPECT_EQ(test::TimelineOf(played), test::TimelineOf(expected)) << name;
        EXPECT_EQ(played.LoopCount, expected.LoopCount) << name;
        EXPECT_EQ(played.Width, expected.Width) << name;
        EXPECT_EQ(played.Height, expected.Height) << name;
    }
}

// gifplayer-muybridge.gif's first frame is black, and the frame says it has a transparent
// colour that none of its pixels uses. The still avatar makes every pixel of its
// bottom-left colour transparent, which empties the picture; the animated avatar keeps
// only the transparency the frames show, none, so its first picture is opaque black.
TEST(AnimatedAvatar, AFirstFrameOfBlackStaysOpaque) {
    const PictureFormatsScope formats;
    const test::GiflibPlayback played =
        PlayedAvatar(test::FixturePath("wuffs/gifplayer-muybridge.gif"), {});
    EXPECT_EQ(played.Width, 102);
    EXPECT_EQ(played.Height, 64);
    ASSERT_FALSE(played.Pictures.empty());
    for (const std::vector<std::uint32_t>& picture : played.Pictures) {
        ASSERT_EQ(std::count(picture.begin(), picture.end(), test::GiflibClear), 0);
    }
    const std::vector<std::uint32_t>& first = played.Pictures.front();
    const auto black = std::count(first.begin(), first.end(), std::uint32_t{0});
    EXPECT_GT(black, static_cast<long>(first.size() * 9 / 10));
}

}  // namespace
}  // namespace pixmoor
