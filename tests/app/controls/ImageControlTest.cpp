/*
 * Checks how TImage lays out and paints its picture, and how NameFilters turns picture filters
 * into Qt name filters. The first test sizes the control at 102 x 102 and compares DestRect
 * against expected rectangles. The second paints the control over a red page to see which pixels
 * let the page through. The third feeds pipe-separated description and pattern pairs to
 * NameFilters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/controls/ImageControl.h"
#include "app/controls/QtDialogService.h"
#include "platform/Bitmap.h"

namespace pixmoor {
namespace {

// One picture size and Proportional/Stretch pair, with the rectangle the control is expected to
// draw into.
struct DestRectCase {
    int pictureWidth, pictureHeight;
    bool proportional, stretch;
    QRect expected;  // in a 102 x 102 control
};

TEST(ImageControl, DestRectHonoursProportionalAndStretch) {
    // Proportional scales by the smaller side ratio. For example, 300 x 200 scales by 102 / 300 =
    // 0.34 to 102 x 68, and with Stretch on, 51 x 34 scales by 2 to the same 102 x 68.
    const DestRectCase cases[] = {
        {50, 30, false, false, {0, 0, 50, 30}},
        {300, 200, false, false, {0, 0, 300, 200}},  // clipped by the control
        {50, 30, false, true, {0, 0, 102, 102}},
        {300, 200, true, false, {0, 0, 102, 68}},
        {200, 300, true, false, {0, 0, 68, 102}},
        {50, 30, true, false, {0, 0, 50, 30}},  // smaller pictures are never enlarged...
        {51, 34, true, true, {0, 0, 102, 68}},  // ...unless Stretch is on
    };
    for (const DestRectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidth << " x " << c.pictureHeight << " "
                                        << c.proportional << c.stretch);
        TImage image;
        // The control is sized before the picture arrives, so every expected rectangle is worked
        // against the 102 x 102 area.
        image.resize(102, 102);
        image.SetProportional(c.proportional);
        image.SetStretch(c.stretch);
        TBitmap bitmap;
        bitmap.SetSize(c.pictureWidth, c.pictureHeight);
        image.Picture().SetGraphic(&bitmap);
        EXPECT_EQ(image.DestRect(), c.expected);
    }
}

// A 4 x 4 bitmap, white in its bottom-left pixel (the automatic transparent colour) and
// in its top row, blue elsewhere.
TBitmap TwoColourBitmap() {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(4, 4);
    for (int y = 1; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bitmap.SetPixel(x, y, RGB(0, 0, 255));
        }
    }
    bitmap.SetPixel(0, 3, clWhite);
    return bitmap;
}

// Parents the control to a 4 x 4 page whose background is filled red, then grabs the page. Any
// pixel the control leaves clear shows red. The control is unparented afterwards because the page,
// as its Qt parent, would otherwise delete it when the page goes out of scope.
QImage PaintedOverRed(TImage& image) {
    QWidget page;
    page.resize(4, 4);
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, Qt::red);
    page.setPalette(palette);
    image.setParent(&page);
    image.setGeometry(0, 0, 4, 4);
    const QImage painted = page.grab().toImage();
    image.setParent(nullptr);
    return painted;
}

TEST(ImageControl, TransparentSettingReachesEveryBitmapAndShowsThePageBehind) {
    TImage image;
    image.SetTransparent(true);
    const TBitmap bitmap = TwoColourBitmap();
    image.Picture().SetGraphic(&bitmap);
    // Transparent is set before the graphic is assigned, yet the graphic still gets it.
    EXPECT_TRUE(image.Picture().Graphic()->Transparent());

    QImage painted = PaintedOverRed(image);
    // The top row and the bottom-left pixel are both white, and both show red. So every pixel of
    // the bottom-left colour turns clear, not just that one pixel.
    EXPECT_EQ(painted.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(0, 3), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(2, 2), QColor(Qt::blue));

    image.SetTransparent(false);
    EXPECT_FALSE(image.Picture().Graphic()->Transparent());
    painted = PaintedOverRed(image);
    // With Transparent off, the white top row paints as itself again.
    EXPECT_EQ(painted.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(painted.pixelColor(2, 2), QColor(Qt::blue));
}

TEST(QtDialogService, NameFiltersFromPictureFilters) {
    EXPECT_EQ(NameFilters("JPEG Image File (*.jpg)|*.jpg|GIF Image File (*.gif)|*.gif"),
              QStringList({"JPEG Image File (*.jpg)", "GIF Image File (*.gif)"}));
    // Semicolons inside a description become spaces, so Qt reads the patterns as a list.
    EXPECT_EQ(NameFilters("All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp"),
              QStringList({"All (*.bmp *.ico)", "Bitmaps (*.bmp)"}));
    // A description without its own parenthesised patterns gets the pattern part appended. An
    // empty filter string gives no filters at all.
    EXPECT_EQ(NameFilters("Plain|*.txt"), QStringList({"Plain (*.txt)"}));
    EXPECT_TRUE(NameFilters("").isEmpty());
}

}  // namespace
}  // namespace pixmoor
