#include <gtest/gtest.h>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "app/core/animation/AnimationSource.h"
#include "platform/Exceptions.h"
#include "platform/PixelBudget.h"
#include "tests/app/core/animation/AnimationTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

std::vector<std::filesystem::path> GifAnimations() {
    return {test::OwnFixturePath("anim-keep.gif"),
            test::OwnFixturePath("anim-background.gif"),
            test::OwnFixturePath("anim-previous.gif"),
            test::OwnFixturePath("anim-undefined.gif"),
            test::FixturePath("wuffs/animated-red-blue.gif"),
            test::FixturePath("wuffs/muybridge.gif")};
}

// Pixels outside the rectangle are the same in both pictures.
bool SameOutside(const TRgbaPixels& a, const TRgbaPixels& b, const TRect& rect) {
    for (int y = 0; y < a.Height; ++y) {
        for (int x = 0; x < a.Width; ++x) {
            const bool inside =
                x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
            if (!inside && !std::equal(a.Row(y) + x * 4, a.Row(y) + x * 4 + 4, b.Row(y) + x * 4)) {
                return false;
            }
        }
    }
    return true;
}

// One file for each disposal method (and two real animations), played by our reader and
// by giflib: after every frame the same picture, transparent where giflib's is, the same
// delay, and the same looping count, none where the file has none.
TEST(AnimationReader, PlaysEveryDisposalMethodAsGiflibDoes) {
    const PictureFormatsScope formats;
    for (const std::filesystem::path& file : GifAnimations()) {
        const std::unique_ptr<TAnimationReader> reader = OpenAnimation(file.string());
        ASSERT_NE(reader, nullptr) << file;
        const test::GiflibPlayback expected = test::GiflibPlay(file);
        const std::optional<int> loops =
            reader->LoopCount() ? std::optional<int>(*reader->LoopCount()) : std::nullopt;
        EXPECT_EQ(loops, expected.LoopCount) << file;
        EXPECT_EQ(reader->Width(), expected.Width);
        EXPECT_EQ(reader->Height(), expected.Height);
        std::size_t frame = 0;
        TRgbaPixels before;
        while (reader->Next()) {
            ASSERT_LT(frame, expected.Pictures.size()) << file;
            EXPECT_EQ(test::AsGiflibPicture(reader->Canvas()), expected.Pictures[frame])
                << file << ", frame " << frame;
            EXPECT_EQ(reader->Delay(), expected.Delays[frame]) << file << ", frame " << frame;
            if (frame > 0) {
                EXPECT_TRUE(SameOutside(reader->Canvas(), before, reader->Changed()))
                    << file << ": frame " << frame << " changed outside what it names";
            } else {
                EXPECT_EQ(reader->Changed(), Bounds(0, 0, reader->Width(), reader->Height()));
            }
            before = reader->Canvas();
            ++frame;
        }
        EXPECT_EQ(frame, expected.Pictures.size()) << file;
    }
}

// The animated WebP test file: the upright picture for 100 ms, then its negative for
// 200 ms, looping for ever; its first frame is the still source's picture.
TEST(AnimationReader, PlaysAnAnimatedWebPWithItsTimes) {
    const PictureFormatsScope formats;
    const std::string file = test::FixturePath("formats/animated.webp").string();
    const std::unique_ptr<TAnimationReader> reader = OpenAnimation(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->LoopCount(), std::optional<std::uint16_t>(0));
    TBitmap still;
    LoadSourceBitmap(still, file);
    ASSERT_TRUE(reader->Next());
    EXPECT_EQ(reader->Delay(), 10);
    for (int y = 0; y < still.Height(); ++y) {
        for (int x = 0; x < still.Width(); ++x) {
            const std::uint8_t* pixel = reader->Canvas().Row(y) + x * 4;
            ASSERT_EQ(RGB(pixel[0], pixel[1], pixel[2]), still.Pixel(x, y)) << x << "," << y;
            ASSERT_EQ(pixel[3], 255);
        }
    }
    const TRgbaPixels first = reader->Canvas();
    ASSERT_TRUE(reader->Next());
    EXPECT_EQ(reader->Delay(), 20);
    for (std::size_t i = 0; i < first.Bytes.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            ASSERT_EQ(reader->Canvas().Bytes[i + channel], 255 - first.Bytes[i + channel]);
        }
    }
    EXPECT_FALSE(reader->Next());
}

// Sources without an animation make the still avatar: a one-frame GIF, a still WebP and
// every other type.
TEST(AnimationReader, StillSourcesHaveNoAnimation) {
    const PictureFormatsScope formats;
    for (const std::string file :
         {"wuffs/hat.gif", "formats/lossy.webp", "wuffs/hat.bmp", "formats/upright.png"}) {
        EXPECT_EQ(OpenAnimation(test::FixturePath(file).string()), nullptr) << file;
    }
}

// Two frames of one pixel on a logical screen far larger than they are. The pixel budget
// refuses the screen from the header; within a budget raised for it (as --max-pixels
// does), a screen still too large for a bitmap is refused before it is allocated.
TEST(AnimationReader, RefusesAScreenTooLarge) {
    struct TCase {
        int Side;
        std::int64_t Budget;
        std::string Message;
    };
    const TCase cases[] = {
        {65535, DefaultPixelBudget,
         "A 65535 x 65535 picture has more pixels than the 67108864 allowed"},
        {20000, std::int64_t{1} << 30, "Bitmap is too large (20000 x 20000)"},
    };
    const PictureFormatsScope formats;
    const test::TempDir folder;
    const std::filesystem::path file = folder.File("huge-screen.gif");
    const test::AnimationFrame dot{0, 0, 1, 1, {1}, 1, std::nullopt};
    for (const TCase& screen : cases) {
        SCOPED_TRACE(screen.Side);
        test::WriteGiflibAnimation(file, screen.Side, screen.Side, {0x000000, 0xFFFFFF},
                                   {dot, dot});
        SetPixelBudget(screen.Budget);
        EXPECT_EQ(test::MessageOf<Exception>([&] { OpenAnimation(file.string()); }),
                  screen.Message);
        SetPixelBudget(DefaultPixelBudget);
    }
}

}  // namespace
}  // namespace pixmoor
