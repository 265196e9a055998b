/*
 * Checks canvas drawing on small bitmaps made by Filled. It covers how CopyRect combines by copy
 * mode, nearest-pixel stretching with clipping, index-for-index copies between indexed bitmaps,
 * masked stretching and transparent drawing.
 */
#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pixmoor {
namespace {

TBitmap Filled(int width, int height, TColor color, TPixelFormat format = TPixelFormat::pf24bit) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

TEST(Canvas, CopyRectCombinesByCopyMode) {
    struct Case {
        TCopyMode mode;
        TColor expected;
    };
    const TColor source = RGB(0xF0, 0x0F, 0x55);
    const TColor destination = RGB(0x3C, 0x3C, 0xFF);
    // Channel by channel, with 0x3C, 0x3C, 0xFF underneath: AND gives 0xF0 & 0x3C = 0x30, OR gives
    // 0xF0 | 0x3C = 0xFC, and XOR gives 0xF0 ^ 0x3C = 0xCC.
    const Case cases[] = {
        {TCopyMode::cmSrcCopy, source},
        {TCopyMode::cmSrcAnd, RGB(0x30, 0x0C, 0x55)},
        {TCopyMode::cmSrcPaint, RGB(0xFC, 0x3F, 0xFF)},
        {TCopyMode::cmSrcInvert, RGB(0xCC, 0x33, 0xAA)},
    };
    const TBitmap from = Filled(2, 2, source);
    for (const Case& c : cases) {
        TBitmap to = Filled(2, 2, destination);
        to.Canvas().CopyMode = c.mode;
        to.Canvas().CopyRect(Rect(0, 0, 2, 2), from, Rect(0, 0, 2, 2));
        EXPECT_EQ(to.Pixel(1, 1), c.expected) << static_cast<int>(c.mode);
    }
}

TEST(Canvas, StretchDrawPicksTheNearestPixelAndClips) {
    TBitmap from = Filled(2, 1, clBlack);
    from.SetPixel(1, 0, RGB(255, 0, 0));
    TBitmap to = Filled(5, 2, clWhite);
    // Two source pixels spread over four columns, two each: columns -1 and 0 are black, 1 and 2
    // are red. Column -1 falls off the left edge, while column 3 and row 1 lie outside the
    // rectangle and stay white.
    to.Canvas().StretchDraw(Rect(-1, 0, 3, 1), from);
    EXPECT_EQ(to.Pixel(0, 0), clBlack);
    EXPECT_EQ(to.Pixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(to.Pixel(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(to.Pixel(3, 0), clWhite);
    EXPECT_EQ(to.Pixel(0, 1), clWhite);
}

TEST(Canvas, IndexedCopiesKeepTheIndices) {
    // Entries 0 and 1 hold equal values, so only a copy by index, not by colour, can leave index
    // 1.
    const TPalette palette{{9, 9, 9, 0}, {9, 9, 9, 0}, {0, 0, 0, 0}};
    TBitmap from;
    from.SetPixelFormat(TPixelFormat::pf8bit);
    from.SetPalette(palette);
    from.SetSize(1, 1);
    from.ScanLine(0)[0] = 1;
    TBitmap to = from;
    to.ScanLine(0)[0] = 2;
    to.Canvas().Draw(0, 0, from);
    EXPECT_EQ(to.ScanLine(0)[0], 1);
}

TEST(Canvas, MaskedStretchKeepsTheDestinationWhereTheMaskIsSet) {
    TBitmap from = Filled(2, 1, RGB(0, 0, 255));
    TBitmap mask = Filled(2, 1, clBlack, TPixelFormat::pf1bit);
    mask.SetPixel(0, 0, clWhite);
    TBitmap to = Filled(4, 1, RGB(0, 255, 0));
    // Each mask pixel covers two destination columns: the set one keeps the green beneath, and the
    // clear one lets the blue through.
    to.Canvas().MaskedStretch(Rect(0, 0, 4, 1), from, Rect(0, 0, 2, 1), mask);
    EXPECT_EQ(to.Pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(to.Pixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(to.Pixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(to.Pixel(3, 0), RGB(0, 0, 255));
}

TEST(Canvas, ATransparentBitmapDrawsOnlyItsOpaquePixels) {
    TBitmap from = Filled(2, 2, RGB(0, 0, 255));
    from.SetPixel(1, 0, RGB(255, 0, 0));
    from.SetTransparent(true);  // the bottom-left blue becomes see-through
    TBitmap to = Filled(2, 2, clWhite);
    to.Canvas().Draw(0, 0, from);
    EXPECT_EQ(to.Pixel(0, 0), clWhite);
    EXPECT_EQ(to.Pixel(1, 0), RGB(255, 0, 0));
}

}  // namespace
}  // namespace pixmoor
