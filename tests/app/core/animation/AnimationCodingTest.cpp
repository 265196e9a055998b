#include <gtest/gtest.h>

#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimationEncoding.h"
#include "platform/Stream.h"
#include "tests/app/core/animation/AnimationTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

const std::vector<std::uint32_t> Colors{0xE02020, 0x20C040, 0x2040E0, 0xF0E020, 0x101010};

// The animation coded as the avatar's GIF, played back by giflib for that many passes.
test::GiflibPlayback Played(const TAvatarAnimation& animation, const TPaletteChoice& palette,
                            int passes = 1) {
    const test::TempDir folder;
    const std::string file = folder.File("coded.gif").string();
    TMemoryStream(EncodeAnimation(animation, palette)).SaveToFile(file);
    return test::GiflibPlay(file, passes);
}

struct CraftedCase {
    const char* Name;
    std::vector<TRgbaPixels> Pictures;
    std::vector<int> Delays;
};

// Each animation needs another way of coding a frame over the one before; every one
// comes back from giflib exactly as drawn and timed.
TEST(AnimationCoding, EveryCraftedAnimationPlaysBackExactly) {
    const PictureFormatsScope formats;
    using test::Drawn;
    const CraftedCase cases[] = {
        {"a still frame with a small change: only the change is coded",
         {Drawn({"AAAAA", "ABBBA", "AAAAA"}, Colors), Drawn({"AAAAA", "ABCBA", "AAAAA"}, Colors)},
         {10, 20}},
        {"a sprite moving on transparency: its old place must be cleared",
         {Drawn({"B...", "....", "...."}, Colors), Drawn({"....", ".B..", "...."}, Colors),
          Drawn({"....", "....", "..B."}, Colors)},
         {5, 5, 5}},
        {"a blink over a picture that comes back",
         {Drawn({"ABAB", "BABA"}, Colors), Drawn({"ACCB", "BCCA"}, Colors),
          Drawn({"ABAB", "BABA"}, Colors), Drawn({"ABDB", "BADA"}, Colors)},
         {30, 4, 30, 4}},
        {"a pixel an earlier frame left turns transparent later",
         {Drawn({"A..."}, Colors), Drawn({"A.B."}, Colors), Drawn({"..B."}, Colors)},
         {7, 7, 7}},
        {"nothing to see at first",
         {Drawn({"...", "..."}, Colors), Drawn({"AB.", "..C"}, Colors)},
         {15, 25}},
        {"frames of no delay",
         {Drawn({"AB"}, Colors), Drawn({"BA"}, Colors), Drawn({"CC"}, Colors)},
         {0, 5, 0}},
        {"everything changes", {Drawn({"AB", "CD"}, Colors), Drawn({"DC", "BA"}, Colors)}, {8, 9}},
    };
    for (const CraftedCase& crafted : cases) {
        const TAvatarAnimation animation = test::AnimationOf(crafted.Pictures, crafted.Delays);
        const test::GiflibPlayback played = Played(animation, {TAnimationColors::Octree, 256});
        EXPECT_EQ(test::TimelineOf(played), test::TimelineOf(animation)) << crafted.Name;
        EXPECT_EQ(played.LoopCount, std::nullopt) << crafted.Name;
        EXPECT_EQ(played.Width, animation.Width);
        EXPECT_EQ(played.Height, animation.Height);
        // A second pass on the screen the first left, as a viewer that does not empty it
        // shows, is the first again.
        const test::GiflibPlayback twice = Played(animation, {TAnimationColors::Octree, 256}, 2);
        const auto half =
            twice.Pictures.begin() + static_cast<std::ptrdiff_t>(twice.Pictures.size() / 2);
        EXPECT_EQ(std::vector(half, twice.Pictures.end()),
                  std::vector(twice.Pictures.begin(), half))
            << crafted.Name;
    }
}

// Every looping count comes through, and no looping extension stays none.
TEST(AnimationCoding, KeepsTheLoopingCount) {
    const PictureFormatsScope formats;
    TAvatarAnimation animation =
        test::AnimationOf({test::Drawn({"AB"}, Colors), test::Drawn({"BA"}, Colors)}, {10, 10});
    for (const std::optional<std::uint16_t> loops :
         {std::optional<std::uint16_t>(), std::optional<std::uint16_t>(0),
          std::optional<std::uint16_t>(3)}) {
        animation.LoopCount = loops;
        const std::optional<int> expected = loops ? std::optional<int>(*loops) : std::nullopt;
        EXPECT_EQ(Played(animation, {TAnimationColors::Octree, 256}).LoopCount, expected);
    }
}

// A 16 x 16 picture of 256 different opaque colours, then the same with four pixels
// swapped: the colours fill the table with no room for a transparent slot, and still
// come back exactly.
TEST(AnimationCoding, AFullTableOfOpaqueColoursStaysExact) {
    const PictureFormatsScope formats;
    TRgbaPixels first;
    first.Width = first.Height = 16;
    for (int i = 0; i < 256; ++i) {
        first.Bytes.insert(first.Bytes.end(),
                           {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                            static_cast<std::uint8_t>(i * 7), 255});
    }
    TRgbaPixels second = first;
    std::swap_ranges(second.Bytes.begin(), second.Bytes.begin() + 16, second.Bytes.end() - 16);
    const TAvatarAnimation animation = test::AnimationOf({first, second}, {10, 10});
    EXPECT_EQ(test::TimelineOf(Played(animation, {TAnimationColors::Octree, 256})),
              test::TimelineOf(animation));
}

// More colours than the table holds: the octree picks them, near each pixel's own, while
// transparency stays exact.
TEST(AnimationCoding, ManyColoursComeCloseAndTransparencyStaysExact) {
    const PictureFormatsScope formats;
    std::vector<TRgbaPixels> pictures(2);
    for (int frame = 0; frame < 2; ++frame) {
        pictures[frame].Width = 40;
        pictures[frame].Height = 30;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool clear = (x + frame * 5) % 13 < 3;
                const auto value = [&](int k) { return static_cast<std::uint8_t>(k % 256); };
                pictures[frame].Bytes.insert(
                    pictures[frame].Bytes.end(),
                    clear ? std::initializer_list<std::uint8_t>{0, 0, 0, 0}
                          : std::initializer_list<std::uint8_t>{value(x * 6 + frame), value(y * 8),
                                                                value(x * y), 255});
            }
        }
    }
    const TAvatarAnimation animation = test::AnimationOf(pictures, {10, 10});
    const test::GiflibPlayback played = Played(animation, {TAnimationColors::Octree, 256});
    ASSERT_EQ(played.Pictures.size(), 2u);
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<std::uint32_t> wanted = test::AsGiflibPicture(pictures[frame]);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const std::uint32_t got = played.Pictures[frame][i];
            ASSERT_EQ(got == test::GiflibClear, wanted[i] == test::GiflibClear)
                << frame << ":" << i;
            if (got != test::GiflibClear) {
                for (int shift : {0, 8, 16}) {
                    ASSERT_NEAR(static_cast<int>(got >> shift & 0xFF),
                                static_cast<int>(wanted[i] >> shift & 0xFF), 40)
                        << frame << ":" << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pixmoor
