/*
 * Tests TDIBWriter, which builds a bitmap of a given format, size and palette row by row and then
 * hands it to a target bitmap. Rows are filled through the pointers that BitmapRow returns, and
 * Release passes the result on. The target changes only when a row has been requested and Release
 * is called. Unsupported formats, bad sizes and out-of-range rows throw, and the exact messages
 * are checked.
 */
#include <gtest/gtest.h>

#include "gif/colour/DIBWriter.h"
#include "gif/colour/Palettes.h"
#include "gif/model/GIFException.h"

namespace pixmoor {
namespace {

TEST(DIBWriter, RefusesFormatsAndSizesItCannotBuild) {
    struct TCase {
        TPixelFormat Format;
        int Width;
        int Height;
        const char* Message;
    };
    // 1-, 4- and 32-bit and device formats are refused, as is a zero or negative width or height.
    const TCase cases[] = {
        {TPixelFormat::pf1bit, 4, 4, "Unsupported PixelFormat"},
        {TPixelFormat::pf4bit, 4, 4, "Unsupported PixelFormat"},
        {TPixelFormat::pf32bit, 4, 4, "Unsupported PixelFormat"},
        {TPixelFormat::pfDevice, 4, 4, "Unsupported PixelFormat"},
        {TPixelFormat::pf8bit, 0, 4, "Invalid image dimensions"},
        {TPixelFormat::pf8bit, 4, 0, "Invalid image dimensions"},
        {TPixelFormat::pf24bit, -3, 4, "Invalid image dimensions"},
    };
    const TPalette palette = MakeBlackWhitePalette();
    for (const TCase& item : cases) {
        TBitmap target;
        try {
            TDIBWriter writer(target, item.Format, item.Width, item.Height, palette);
            FAIL() << item.Message;
        } catch (const GIFException& error) {
            EXPECT_STREQ(error.what(), item.Message);
        }
    }
}

TEST(DIBWriter, RowsOutsideThePictureAreRefused) {
    TBitmap target;
    const TPalette palette = MakeBlackWhitePalette();
    TDIBWriter writer(target, TPixelFormat::pf8bit, 3, 2, palette);
    // Rows run from 0 to Height − 1, so -1 and 2 both lie outside this 2-row picture.
    for (const int row : {-1, 2}) {
        try {
            writer.BitmapRow(row);
            FAIL() << row;
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_STREQ(error.what(), "Scan line index out of range");
        }
    }
}

TEST(DIBWriter, HandsAnEightBitPictureWithA256SlotColourTable) {
    TBitmap target;
    const TPalette cube = MakeWebCubePalette();
    {
        // The inner scope ends the writer after Release, so the checks below see what it handed
        // over.
        TDIBWriter writer(target, TPixelFormat::pf8bit, 3, 2, cube);
        const std::uint8_t top[] = {0, 11, 215};
        const std::uint8_t bottom[] = {100, 1, 2};
        std::copy(std::begin(top), std::end(top), writer.BitmapRow(0));
        std::copy(std::begin(bottom), std::end(bottom), writer.BitmapRow(1));
        writer.Release();
    }
    ASSERT_EQ(target.PixelFormat(), TPixelFormat::pf8bit);
    ASSERT_EQ(target.Width(), 3);
    ASSERT_EQ(target.Height(), 2);
    const TPalette table = target.Palette();
    ASSERT_EQ(table.Count(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        // The 216 cube colours fill the first slots, and the remaining 40 slots are black.
        EXPECT_EQ(table.Color(i), i < 216 ? cube.Color(i) : clBlack) << i;
    }
    EXPECT_EQ(target.ScanLine(0)[1], 11);
    EXPECT_EQ(target.ScanLine(1)[0], 100);
    EXPECT_EQ(target.Pixel(2, 0), clWhite);
    EXPECT_EQ(target.Pixel(0, 1), cube.Color(100));
}

TEST(DIBWriter, HandsATrueColourPixel) {
    TBitmap target;
    TDIBWriter writer(target, TPixelFormat::pf24bit, 1, 1, TPalette());
    // In a 24-bit row the bytes run blue, green, red, so 30, 20, 10 reads back as RGB(10, 20, 30).
    std::uint8_t* pixel = writer.BitmapRow(0);
    pixel[0] = 30;  // blue
    pixel[1] = 20;
    pixel[2] = 10;
    writer.Release();
    EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(target.Pixel(0, 0), RGB(10, 20, 30));
}

TEST(DIBWriter, NothingIsHandedOverBeforeTheFirstRowOrWithoutRelease) {
    TBitmap target;
    target.SetPixelFormat(TPixelFormat::pf24bit);
    target.SetSize(5, 5);
    const TPalette palette = MakeBlackWhitePalette();
    {
        // Release with no row requested must leave the target as it was.
        TDIBWriter writer(target, TPixelFormat::pf8bit, 2, 2, palette);
        writer.Release();
    }
    {
        // Writing a row and destroying the writer without Release must also leave the target
        // alone.
        TDIBWriter writer(target, TPixelFormat::pf8bit, 2, 2, palette);
        writer.BitmapRow(0)[0] = 1;
    }
    // The 5×5 24-bit target is unchanged after both writers.
    EXPECT_EQ(target.Width(), 5);
    EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf24bit);
}

}  // namespace
}  // namespace pixmoor
