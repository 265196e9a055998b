/*
 * Tests for TBitmap: its size, pixel format, alpha, row layout, palette use, transparency, copying
 * and its refusal of huge sizes. Each test builds a bitmap, changes it through setters and checks
 * the results through Pixel, ScanLine or the getters. DisplayDepthScope changes the display depth
 * for one scope and restores the saved depth when it ends, so one test's depth does not leak into
 * others.
 */
#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/Display.h"
#include "platform/Exceptions.h"

namespace pixmoor {
namespace {

// Restores the display depth a test changes.
class DisplayDepthScope {
public:
    // Reads the current depth before changing it, so the destructor can restore it.
    explicit DisplayDepthScope(int depth) : m_saved(DisplayDepth()) { SetDisplayDepth(depth); }
    ~DisplayDepthScope() { SetDisplayDepth(m_saved); }

private:
    int m_saved;
};

TEST(Bitmap, ANewBitmapGivenWidthThenHeightIsWhiteInTheScreensFormat) {
    for (const int depth : {24, 8}) {
        const DisplayDepthScope display(depth);
        TBitmap bitmap;
        bitmap.SetWidth(5);
        // A width alone gives no pixels, so the bitmap still counts as Empty until it also has a
        // height.
        EXPECT_TRUE(bitmap.Empty());
        bitmap.SetHeight(3);
        // The other order too: rows without columns hold no pixels to keep.
        TBitmap heightFirst;
        heightFirst.SetHeight(3);
        heightFirst.SetWidth(5);
        EXPECT_EQ(heightFirst.Pixel(4, 2), clWhite) << depth;
        EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pfDevice);
        // pfDevice follows the display depth: 8 bits per pixel at depth 8, but 32 rather than 24
        // at depth 24.
        EXPECT_EQ(bitmap.BitsPerPixel(), depth == 8 ? 8 : 32);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(bitmap.Pixel(x, y), clWhite) << depth;
            }
        }
    }
}

// Only a 32-bit bitmap has a byte for alpha: copies keep it with the pixels, another
// format drops it, and asking for it without the byte has no effect.
TEST(Bitmap, AlphaLivesInTheSpareByteOfThirtyTwoBitPixels) {
    TBitmap picture;
    picture.SetPixelFormat(TPixelFormat::pf32bit);
    picture.SetSize(2, 2);
    picture.SetAlphaFormat(TAlphaFormat::afDefined);
    // The copy constructor and Assign both keep the alpha format.
    EXPECT_EQ(TBitmap(picture).AlphaFormat(), TAlphaFormat::afDefined);
    TBitmap assigned;
    assigned.Assign(picture);
    EXPECT_EQ(assigned.AlphaFormat(), TAlphaFormat::afDefined);

    const struct {
        TPixelFormat format;
        TAlphaFormat kept;
    } cases[] = {
        {TPixelFormat::pf32bit, TAlphaFormat::afDefined},
        {TPixelFormat::pf24bit, TAlphaFormat::afIgnored},
        {TPixelFormat::pf8bit, TAlphaFormat::afIgnored},
    };
    for (const auto& c : cases) {
        TBitmap converted(picture);
        converted.SetPixelFormat(c.format);
        // Converting to 24 or 8 bits drops the alpha byte, so the format becomes afIgnored and
        // setting afDefined afterwards has no effect.
        EXPECT_EQ(converted.AlphaFormat(), c.kept) << converted.BitsPerPixel();
        converted.SetAlphaFormat(TAlphaFormat::afDefined);
        EXPECT_EQ(converted.AlphaFormat(), c.kept) << converted.BitsPerPixel();
    }
}

TEST(Bitmap, RowsArePaddedTo32BitsWithRowZeroOnTop) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(5, 2);
    // Five 24-bit pixels take 15 bytes, rounded up to the next multiple of 4, which is 16.
    EXPECT_EQ(bitmap.RowBytes(), 16);
    bitmap.ScanLine(0)[0] = 0x11;  // blue of the top-left pixel
    bitmap.ScanLine(0)[2] = 0x33;  // red
    // The green byte was not written and keeps the 0xFF of a new white bitmap.
    EXPECT_EQ(bitmap.Pixel(0, 0), RGB(0x33, 0xFF, 0x11));
    try {
        // Row 2 is past the last row of a height-2 bitmap and must raise.
        bitmap.ScanLine(2);
        FAIL();
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ(error.what(), "Scan line index out of range");
    }
}

TEST(Bitmap, GrowingKeepsPixelsAndFillsWhite) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf4bit);
    bitmap.SetSize(3, 1);
    bitmap.SetPixel(2, 0, RGB(255, 0, 0));
    // Growing from 3 x 1 to 9 x 2 keeps the existing red pixel and fills every new pixel white.
    bitmap.SetSize(9, 2);
    EXPECT_EQ(bitmap.Pixel(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.Pixel(8, 1), clWhite);
}

struct ConversionCase {
    TPixelFormat format;
    TColor in;
    TColor out;
};

TEST(Bitmap, ChangingThePixelFormatConvertsThePixels) {
    const ConversionCase cases[] = {
        {TPixelFormat::pf1bit, RGB(200, 200, 200), clWhite},
        {TPixelFormat::pf1bit, RGB(60, 60, 60), clBlack},
        {TPixelFormat::pf4bit, RGB(250, 5, 5), RGB(255, 0, 0)},
        {TPixelFormat::pf8bit, RGB(50, 103, 150), RGB(51, 102, 153)},
        {TPixelFormat::pf15bit, RGB(0x12, 0x34, 0x56), RGB(0x10, 0x31, 0x52)},
        {TPixelFormat::pf16bit, RGB(0x12, 0x34, 0x56), RGB(0x10, 0x34, 0x52)},
        {TPixelFormat::pf32bit, RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    for (const ConversionCase& c : cases) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(2, 2);
        bitmap.SetPixel(1, 1, c.in);
        bitmap.SetPixelFormat(c.format);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.Pixel(1, 1), c.out) << static_cast<int>(c.format);
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        // Converting back to 24 bits must give the same reduced colour, not the original one.
        EXPECT_EQ(bitmap.Pixel(1, 1), c.out) << "back to 24 bits";
    }
}

TEST(Bitmap, IndicesBeyondThePaletteTurnBlackAt24Bits) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    bitmap.SetPalette(TPalette{{10, 20, 30, 0}, {200, 100, 0, 0}});
    bitmap.SetSize(3, 2);
    std::uint8_t* row = bitmap.ScanLine(1);
    row[0] = 1;
    // Index 7 lies past the two-entry palette and converts to black.
    row[1] = 7;
    row[2] = 0;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_EQ(bitmap.Pixel(0, 1), RGB(200, 100, 0));
    EXPECT_EQ(bitmap.Pixel(1, 1), clBlack);
    EXPECT_EQ(bitmap.Pixel(2, 1), RGB(10, 20, 30));
    // Three 24-bit pixels fill 9 bytes of a 12-byte row, and byte 9 is the first padding byte,
    // expected to be zero.
    EXPECT_EQ(bitmap.ScanLine(1)[9], 0) << "row padding";
}

TEST(Bitmap, IndexedConversionUsesTheBitmapsOwnPalette) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetPalette(TPalette{{10, 20, 30, 0}, {200, 100, 0, 0}});
    bitmap.SetSize(1, 1);
    bitmap.SetPixel(0, 0, RGB(190, 90, 10));
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    // (190, 90, 10) maps to index 1, the palette entry (200, 100, 0), and the palette stays at two
    // entries.
    EXPECT_EQ(bitmap.ScanLine(0)[0], 1);
    EXPECT_EQ(bitmap.Palette().Count(), 2u);
    // pfCustom cannot be set as a format and raises.
    EXPECT_THROW(bitmap.SetPixelFormat(TPixelFormat::pfCustom), EInvalidGraphic);
}

TEST(Bitmap, TransparentColorIsTheBottomLeftPixelUnlessMonochrome) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_EQ(bitmap.TransparentColor(), clNone);
    bitmap.SetSize(3, 2);
    bitmap.SetPixel(0, 1, RGB(1, 2, 3));
    bitmap.SetPixel(2, 0, RGB(1, 2, 3));
    // Row 0 is on top, so the bottom-left pixel of a height-2 bitmap is (0, 1).
    EXPECT_EQ(bitmap.TransparentColor(), RGB(1, 2, 3));

    const TBitmap mask = bitmap.MaskBitmap();
    EXPECT_EQ(mask.PixelFormat(), TPixelFormat::pf1bit);
    // Pixels run from the high bit, so x = 2 in row 0 is bit 5 and x = 0 in row 1 is bit 7.
    EXPECT_EQ(mask.ScanLine(0)[0], 0b0010'0000);  // set where the colour is, from the high bit
    EXPECT_EQ(mask.ScanLine(1)[0], 0b1000'0000);

    bitmap.SetTransparentColor(clWhite);
    // Setting a colour switches the mode to tmFixed.
    EXPECT_EQ(bitmap.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);

    bitmap.SetPixelFormat(TPixelFormat::pf1bit);
    // After the switch to 1 bit with mode tmAuto, the transparent colour expected back is white.
    bitmap.SetTransparentMode(TTransparentMode::tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);
}

TEST(Bitmap, AssignMakesADeepCopy) {
    TBitmap original;
    original.SetPixelFormat(TPixelFormat::pf8bit);
    original.SetSize(2, 2);
    original.SetTransparent(true);
    TBitmap copy;
    copy.Assign(original);
    original.SetPixel(0, 0, clBlack);
    // The copy keeps white after the original changes, so the pixels were copied rather than
    // shared.
    EXPECT_EQ(copy.Pixel(0, 0), clWhite);
    EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_TRUE(copy.Transparent());
}

TEST(Bitmap, AHugeSizeIsRefusedBeforeAllocating) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    // 65535 x 65535 pixels at 4 bytes each comes to about 17 billion bytes. It is refused with
    // EOutOfMemory, and the bitmap stays empty.
    EXPECT_THROW(bitmap.SetSize(65535, 65535), EOutOfMemory);
    EXPECT_TRUE(bitmap.Empty());
}

}  // namespace
}  // namespace pixmoor
