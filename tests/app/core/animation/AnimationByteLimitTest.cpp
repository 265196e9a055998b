#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <set>

#include "app/core/AvatarSaving.h"
#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "app/core/animation/AnimationByteLimit.h"
#include "app/core/animation/AnimationEncoding.h"
#include "app/core/animation/AnimationFidelity.h"
#include "app/core/animation/FrameThinning.h"
#include "platform/Stream.h"
#include "tests/app/core/animation/AnimationTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

const std::vector<std::uint32_t> Colors{0xE02020, 0x20C040, 0x2040E0, 0xF0E020};

// The frames that go first are those least different from the frame that shows instead,
// and the first frame always stays.
TEST(FrameThinning, DropsTheFramesThatDifferLeast) {
    const TAvatarAnimation animation =
        test::AnimationOf({test::Drawn({"AAAA"}, Colors), test::Drawn({"AAAB"}, Colors),
                           test::Drawn({"CCCC"}, Colors), test::Drawn({"DDDD"}, Colors)},
                          {10, 10, 10, 10});
    EXPECT_EQ(FramesToKeep(animation, 4), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(FramesToKeep(animation, 3), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(FramesToKeep(animation, 1), (std::vector<std::size_t>{0}));
    EXPECT_EQ(FramesToKeep(animation, 0), (std::vector<std::size_t>{0}));
}

// A dropped frame's time goes to the kept frame before it: the whole stays the same.
TEST(FrameThinning, KeepsTheWholeTime) {
    const TAvatarAnimation animation =
        test::AnimationOf({test::Drawn({"A"}, Colors), test::Drawn({"B"}, Colors),
                           test::Drawn({"C"}, Colors), test::Drawn({"D"}, Colors)},
                          {10, 20, 30, 40});
    const TAvatarAnimation thinned = KeepFrames(animation, {0, 2});
    ASSERT_EQ(thinned.Frames.size(), 2u);
    EXPECT_EQ(thinned.Frames[0].Delay, 30);
    EXPECT_EQ(thinned.Frames[1].Delay, 70);
    EXPECT_EQ(thinned.Frames[1].Picture.Bytes, animation.Frames[2].Picture.Bytes);
}

// Coded exactly, every picture counts the most; a dropped picture counts what the one
// showing in its place comes to.
TEST(AnimationFidelity, MeasuresWhatShowsInEachPicturesPlace) {
    const TAvatarAnimation animation =
        test::AnimationOf({test::Drawn({"AB"}, Colors), test::Drawn({"AC"}, Colors)}, {10, 10});
    const TPaletteChoice palette{TAnimationColors::Octree, 256};
    EXPECT_EQ(MeanPsnr(animation, {0, 1}, IndexAnimation(animation, palette)), MaxPsnr);
    const TAvatarAnimation first = KeepFrames(animation, {0});
    const double kept = MeanPsnr(animation, {0}, IndexAnimation(first, palette));
    EXPECT_LT(kept, MaxPsnr);
    EXPECT_GT(kept, MaxPsnr / 2) << "the first picture still counts in full";
}

// Sums over chunks and a tail, and past 32 bits, come to what adding every square does.
TEST(AnimationFidelity, SquaredDifferencesAddEverySquare) {
    std::mt19937 random(7);
    for (const std::size_t length : {0u, 1u, 4095u, 4096u, 4097u, 12289u}) {
        std::vector<std::uint8_t> a(length);
        std::vector<std::uint8_t> b(length);
        std::int64_t expected = 0;
        for (std::size_t i = 0; i < length; ++i) {
            a[i] = static_cast<std::uint8_t>(random());
            b[i] = static_cast<std::uint8_t>(random());
            expected += (a[i] - b[i]) * (a[i] - b[i]);
        }
        EXPECT_EQ(SquaredDifferences(a, b), expected) << length << " bytes";
    }
    const std::vector<std::uint8_t> black(std::size_t{1} << 20, 0);
    const std::vector<std::uint8_t> white(black.size(), 255);
    EXPECT_EQ(SquaredDifferences(black, white), std::int64_t{255 * 255} << 20);
}

// A limit the animation already fits gives it whole; a tighter one gives up colours or
// frames but keeps the whole time and the looping; one no animation can meet is refused.
TEST(AnimationByteLimit, FitsTheLimitOrSaysItCannot) {
    const PictureFormatsScope formats;
    const TAvatarAnimation animation = test::SlidingGradient();
    const TPaletteChoice palette{TAnimationColors::Octree, 256};
    const std::vector<std::uint8_t> whole = EncodeAnimation(animation, palette);

    const TFittedAnimation roomy = FitAnimationToBytes(animation, palette, whole.size());
    EXPECT_EQ(roomy.Bytes, whole);
    EXPECT_EQ(roomy.GivenUp, "");

    const std::size_t limit = whole.size() / 3;
    const TFittedAnimation tight = FitAnimationToBytes(animation, palette, limit);
    EXPECT_LE(tight.Bytes.size(), limit);
    EXPECT_EQ(tight.GivenUp.rfind(
                  "to fit in " + std::to_string(limit) + " bytes the animation keeps ", 0),
              0u)
        << tight.GivenUp;
    const test::TempDir folder;
    TMemoryStream(tight.Bytes).SaveToFile(folder.File("tight.gif").string());
    const test::GiflibPlayback played = test::GiflibPlay(folder.File("tight.gif"));
    EXPECT_EQ(std::accumulate(played.Delays.begin(), played.Delays.end(), 0), 24 * 7);
    EXPECT_EQ(played.LoopCount, std::optional<int>(0));

    const std::string refusal =
        test::MessageOf<EAvatarTooLarge>([&] { FitAnimationToBytes(animation, palette, 10); });
    const std::string refused =
        "The animation does not fit in 10 bytes: the smallest file came to ";
    ASSERT_EQ(refusal.rfind(refused, 0), 0u) << refusal;
    const std::string size = refusal.substr(refused.size());
    EXPECT_EQ(size.substr(size.find(' ')), " bytes") << refusal;
    EXPECT_GT(std::stoul(size), 10u) << refusal;
}

// What the fit says it gave up is what its file holds: the frames a viewer plays and at
// most the colours it names, the whole time kept.
TEST(AnimationByteLimit, TellsWhatTheFileGaveUp) {
    const PictureFormatsScope formats;
    const TAvatarAnimation animation = test::SlidingGradient();
    const std::size_t whole = ChooseAnimationEncoding(animation, 100, std::nullopt).Bytes.size();
    const test::TempDir folder;
    bool fewerColors = false;
    bool fewerFrames = false;
    for (const std::size_t limit : {whole / 2, whole / 5, whole / 12}) {
        const TFittedAnimation fitted = ChooseAnimationEncoding(animation, 100, limit);
        ASSERT_LE(fitted.Bytes.size(), limit);
        EXPECT_FALSE(FittingChange(fitted).empty()) << limit;
        EXPECT_EQ(fitted.AllFrames, animation.Frames.size()) << limit;
        TMemoryStream(fitted.Bytes).SaveToFile(folder.File("fitted.gif").string());
        const test::GiflibPlayback played = test::GiflibPlay(folder.File("fitted.gif"));
        EXPECT_EQ(played.Pictures.size(), fitted.KeptFrames) << limit;
        std::set<std::uint32_t> colours;
        for (const std::vector<std::uint32_t>& picture : played.Pictures) {
            colours.insert(picture.begin(), picture.end());
        }
        if (fitted.FewerColors > 0) {
            EXPECT_LE(colours.size(), static_cast<std::size_t>(fitted.FewerColors)) << limit;
            fewerColors = true;
        }
        fewerFrames = fewerFrames || fitted.KeptFrames < fitted.AllFrames;
    }
    EXPECT_TRUE(fewerColors && fewerFrames) << "the limits ask for both";
}

// The frames kept are the most that fit with the colours kept, not just a step of a
// coarse ladder: one frame more would not fit.
TEST(AnimationByteLimit, KeepsTheMostFramesThatFit) {
    const PictureFormatsScope formats;
    const TAvatarAnimation animation = test::SlidingGradient();
    const TPaletteChoice palette{TAnimationColors::Octree, 256};
    const std::size_t whole = EncodeAnimation(animation, palette).size();
    int fewerFrames = 0;
    for (const std::size_t limit : {whole * 9 / 10, whole / 2, whole / 5, whole / 12}) {
        const TFittedAnimation fitted = FitAnimationToBytes(animation, palette, limit);
        ASSERT_LE(fitted.Bytes.size(), limit);
        if (fitted.KeptFrames == fitted.AllFrames) {
            continue;
        }
        ++fewerFrames;
        const TPaletteChoice colors{TAnimationColors::Octree,
                                    fitted.FewerColors > 0 ? fitted.FewerColors : 256};
        const TAvatarAnimation oneMore =
            KeepFrames(animation, FramesToKeep(animation, fitted.KeptFrames + 1));
        EXPECT_GT(EncodeAnimation(oneMore, colors).size(), limit)
            << limit << " bytes kept " << fitted.KeptFrames << " frames";
    }
    EXPECT_GE(fewerFrames, 2) << "the limits cost frames";
}

TEST(AnimationByteLimit, SaysWhatItGaveUpInShort) {
    const struct {
        int FewerColors;
        std::size_t KeptFrames;
        std::size_t AllFrames;
        const char* Change;
    } cases[] = {
        {0, 0, 0, ""},
        {0, 15, 15, ""},
        {0, 4, 15, "4 of 15 frames"},
        {32, 15, 15, "32 colours"},
        {32, 4, 15, "4 of 15 frames, 32 colours"},
    };
    for (const auto& given : cases) {
        const TFittedAnimation fitted{{}, {}, given.FewerColors, given.KeptFrames, given.AllFrames};
        EXPECT_EQ(FittingChange(fitted), given.Change) << given.Change;
    }
}

}  // namespace
}  // namespace pixmoor
