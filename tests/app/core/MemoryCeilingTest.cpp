// What the roads hold at once: the bilinear JPEG and PNG roads a few rows and the pixels the
// filter reads, never the photo (nor for a crop of a JPEG), so the most they hold stays under one
// small ceiling for pictures of any size; the animated road nothing of a screen it refuses. Counted
// allocations, not timings: the same on every run.
#include <gtest/gtest.h>

#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "platform/Exceptions.h"
#include "tests/app/core/PeakAllocation.h"
#include "tests/support/Fixtures.h"
#include "tests/support/GiflibAnimation.h"
#include "tests/support/SyntheticJpeg.h"
#include "tests/support/SyntheticPng.h"

namespace pixmoor {
namespace {

// Rows of the widest photo below (4800 x 3 bytes), the sampled pixels of a 150 x 150
// avatar (300 x 300 x 3 bytes at most) and bookkeeping, with room to spare. The photos
// themselves take 5.8 MB and 52 MB.
constexpr std::size_t Ceiling = std::size_t{1} << 20;

std::size_t PeakOfAvatar(const std::string& file, TShrinkFilter filter,
                         const TSourceOptions& options = {}) {
    TConversionProgress silent;
    const test::TPeakAllocation count;
    const std::unique_ptr<TBitmap> avatar = ConvertSource(file, 150, 150, silent, filter, options);
    EXPECT_EQ(avatar->Width(), 150);
    return count.Peak();
}

TEST(MemoryCeiling, BilinearJpegAvatarHoldsNoPhoto) {
    const test::TempDir folder;
    struct TPhoto {
        int Width;
        int Height;
        test::TJpegShape Shape;
    };
    const TPhoto photos[] = {{1600, 1200, {}}, {4800, 3600, {}}, {3600, 4800, {.Orientation = 6}}};
    for (const TPhoto& photo : photos) {
        const std::string file = folder.File("photo.jpg").string();
        test::WriteSyntheticJpeg(file, photo.Width, photo.Height, photo.Shape);
        SCOPED_TRACE(testing::Message() << photo.Width << " x " << photo.Height);
        EXPECT_LT(PeakOfAvatar(file, TShrinkFilter::Bilinear), Ceiling);
        // A square, or a crop the user chose, of the photo: the filter reads its rows alone.
        for (const TSourceCrop& crop : {TSourceCrop{.Crop = std::nullopt, .Square = true},
                                        TSourceCrop{.Crop = Bounds(900, 700, 700, 500)}}) {
            EXPECT_LT(
                PeakOfAvatar(file, TShrinkFilter::Bilinear, {.AutoOrient = true, .Crop = crop}),
                Ceiling);
        }
    }
}

// The same for an opaque PNG: libspng's own buffers are not counted, but they hold a row or
// two and the compressed bytes of one chunk, never the picture.
TEST(MemoryCeiling, BilinearPngAvatarHoldsNoPicture) {
    const test::TempDir folder;
    const std::string file = folder.File("picture.png").string();
    test::WriteSyntheticPng(file, 4800, 3600);
    EXPECT_LT(PeakOfAvatar(file, TShrinkFilter::Bilinear), Ceiling);
}

// The count sees a photo held whole, as the whole road loads it.
TEST(MemoryCeiling, CountSeesAWholePhoto) {
    const test::TempDir folder;
    const std::string file = folder.File("photo.jpg").string();
    test::WriteSyntheticJpeg(file, 1600, 1200);
    const test::TPeakAllocation count;
    TBitmap working;
    LoadSourceBitmap(working, file);
    EXPECT_GT(count.Peak(), std::size_t{1600} * 1200 * 3);
}

// Two dots on a logical screen of 65535 x 300, which fits to no pixels either way up: the
// animated road refuses it from the header, as the still one does, and never allocates
// the 78 MB canvas it would compose the frames on.
TEST(MemoryCeiling, AnAnimationThatFitsToNothingHoldsNoScreen) {
    const PictureFormatsScope formats;
    const test::TempDir folder;
    const std::filesystem::path file = folder.File("thin.gif");
    const test::AnimationFrame dot{0, 0, 1, 1, {1}, 1, std::nullopt};
    test::WriteGiflibAnimation(file, 65535, 300, {0x000000, 0xFFFFFF}, {dot, dot});
    const test::TPeakAllocation count;
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>([&] { MakeAnimatedAvatar(file.string(), {}); }),
              "A 65535 x 300 picture cannot become an avatar within these limits: it would be "
              "102 x 0 pixels");
    EXPECT_LT(count.Peak(), Ceiling);
}

}  // namespace
}  // namespace pixmoor
