// The small copy of a source that the square is chosen on: the picture's proportions
// within the bounds, its colours where they were.
#include <gtest/gtest.h>

#include "app/controls/SmallPicture.h"
#include "platform/Bitmap.h"

namespace pixmoor {
namespace {

// Red on the left half, blue on the right.
TBitmap Halves(int width, int height) {
    TBitmap picture;
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.SetPixel(x, y, x < width / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        }
    }
    return picture;
}

TEST(SmallPicture, FitsTheBoundsKeepingProportionsAndColours) {
    const struct {
        QSize picture;
        QSize bounds;
        QSize shown;
    } cases[] = {
        {{2000, 1000}, {200, 200}, {200, 100}},
        {{1000, 3000}, {253, 197}, {65, 197}},
        {{120, 80}, {253, 197}, {120, 80}},  // fits already: as it is
        {{4000, 2}, {100, 100}, {100, 1}},   // never thinner than a pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width()) + " x " +
                     std::to_string(c.picture.height()));
        const QImage small = SmallPicture(Halves(c.picture.width(), c.picture.height()), c.bounds);
        ASSERT_EQ(small.size(), c.shown);
        const int middle = small.height() / 2;
        EXPECT_EQ(small.pixel(0, middle) & 0xFFFFFFu, 0xFF0000u);
        EXPECT_EQ(small.pixel(small.width() - 1, middle) & 0xFFFFFFu, 0x0000FFu);
    }
}

}  // namespace
}  // namespace pixmoor
