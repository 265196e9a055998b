/*
 * Checks that a cropped animation reader plays the same frames as a second reader of the same
 * file, seen through a fixed rectangle. Each case gives a fixture, the crop asked for and the
 * rectangle it is expected to keep. The two readers are advanced in step, and the test compares
 * size, loop count, delay and every pixel. It also checks that pixels outside the reported changed
 * rectangle stay as they were. A second test expects a crop that reaches past the canvas to throw
 * ECropOutsidePicture when the reader is built.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimationSource.h"
#include "app/core/animation/CroppedAnimationReader.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// Compares the four bytes of one pixel in each image, so the two points may sit at different
// places. It finds a pixel from the start of row y, stepping four bytes per x, and checks no
// bounds, so callers keep x and y inside both images.
bool SamePixel(const TRgbaPixels& a, int ax, int ay, const TRgbaPixels& b, int bx, int by) {
    const std::uint8_t* pixel = a.Row(ay) + ax * 4;
    return std::equal(pixel, pixel + 4, b.Row(by) + bx * 4);
}

// With the 12 x 10 canvas of anim-keep.gif, no rectangle and Square true keep Bounds(1, 0, 10,
// 10): a 10 x 10 square at left (12 - 10) / 2 = 1. Likewise Bounds(1, 2, 8, 4) made square keeps 4
// x 4 at left 1 + (8 - 4) / 2 = 3.
struct CropCase {
    const char* File;
    TSourceCrop Crop;
    TRect Kept;
};

// Every frame is the same rectangle of the whole canvas after that frame, with its delay
// and the whole animation's looping count; each pixel that differs from the frame before
// lies inside the changed rectangle, which stays inside the cropped canvas.
TEST(CroppedAnimationReader, EveryFrameIsTheSameRectangleOfTheWholeCanvas) {
    const PictureFormatsScope formats;
    const CropCase cases[] = {
        {"anim-keep.gif", {.Crop = std::nullopt, .Square = true}, Bounds(1, 0, 10, 10)},
        {"anim-keep.gif", {.Crop = Bounds(7, 6, 5, 4), .Square = false}, Bounds(7, 6, 5, 4)},
        {"anim-previous.gif", {.Crop = Bounds(1, 2, 8, 4), .Square = true}, Bounds(3, 2, 4, 4)},
        {"anim-background.gif", {.Crop = Bounds(0, 0, 2, 2), .Square = false}, Bounds(0, 0, 2, 2)},
        {"anim-undefined.gif", {.Crop = std::nullopt, .Square = true}, Bounds(0, 0, 8, 8)},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(c.File);
        const std::string file = test::OwnFixturePath(c.File).string();
        const std::unique_ptr<TAnimationReader> whole = OpenAnimation(file);
        ASSERT_NE(whole, nullptr);
        // Opens the file a second time, so the cropped reader owns its own source and the two play
        // in step without sharing state.
        TCroppedAnimationReader cropped(OpenAnimation(file), c.Crop);
        ASSERT_EQ(cropped.Width(), c.Kept.Width());
        ASSERT_EQ(cropped.Height(), c.Kept.Height());
        EXPECT_EQ(cropped.LoopCount(), whole->LoopCount());
        int frame = 0;
        // Empty until the first frame is copied in; the frame > 0 test below keeps it from being
        // compared before then.
        TRgbaPixels before;
        // The whole reader sets the pace: the cropped one must give a frame for each of its frames
        // and then end with it.
        while (whole->Next()) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(cropped.Next());
            EXPECT_EQ(cropped.Delay(), whole->Delay());
            const TRect& changed = cropped.Changed();
            EXPECT_GE(changed.Left, 0);
            EXPECT_GE(changed.Top, 0);
            EXPECT_LE(changed.Right, cropped.Width());
            EXPECT_LE(changed.Bottom, cropped.Height());
            for (int y = 0; y < cropped.Height(); ++y) {
                for (int x = 0; x < cropped.Width(); ++x) {
                    ASSERT_TRUE(SamePixel(cropped.Canvas(), x, y, whole->Canvas(), c.Kept.Left + x,
                                          c.Kept.Top + y))
                        << x << "," << y;
                    // Right and Bottom are exclusive edges, as the bounds checks above also take
                    // them to be.
                    const bool inside = x >= changed.Left && x < changed.Right &&
                                        y >= changed.Top && y < changed.Bottom;
                    if (frame > 0 && !inside) {
                        ASSERT_TRUE(SamePixel(cropped.Canvas(), x, y, before, x, y))
                            << x << "," << y << " changed outside " << changed.Left << ","
                            << changed.Top << "," << changed.Right << "," << changed.Bottom;
                    }
                }
            }
            before = cropped.Canvas();
            ++frame;
        }
        EXPECT_FALSE(cropped.Next());
        // At least two frames, so the changed-rectangle check runs at least once.
        EXPECT_GT(frame, 1);
    }
}

// A rectangle that does not lie inside the animation's canvas is refused before any frame
// is played, with the message a still source's crop gives.
TEST(CroppedAnimationReader, RefusesACropOutsideTheCanvas) {
    const PictureFormatsScope formats;
    const std::string file = test::OwnFixturePath("anim-keep.gif").string();
    // Left 8 plus width 5 reaches past the canvas's 12 columns, so the constructor throws before
    // any frame is read.
    const TSourceCrop crop{.Crop = Bounds(8, 0, 5, 5), .Square = false};
    EXPECT_EQ(test::MessageOf<ECropOutsidePicture>(
                  [&] { TCroppedAnimationReader(OpenAnimation(file), crop); }),
              "The crop 5x5+8+0 does not lie inside the 12 x 10 picture");
}

}  // namespace
}  // namespace pixmoor
