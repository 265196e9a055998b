// The exact edges of what the BMP reader accepts, each shown by a file of a few bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "tests/platform/BmpBuilder.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::DibSpec;

// Twelve greys, 0x00 to 0xBB: the 4-bit suite file pal4.bmp has a table this short.
std::vector<std::uint32_t> TwelveGreys() {
    // Entry i is i * 0x111111, so all three channels are equal; index 11 gives 0xBBBBBB, the
    // colour the first case expects.
    std::vector<std::uint32_t> table;
    for (std::uint32_t i = 0; i < 12; ++i) {
        table.push_back(i * 0x111111);
    }
    return table;
}

// A 1 x 1 picture of the given depth and compression, holding the given pixel bytes.
DibSpec OnePixel(int bitsPerPixel, std::uint32_t compression, Bytes pixels) {
    DibSpec spec;
    spec.BitsPerPixel = bitsPerPixel;
    spec.Compression = compression;
    // Only depths of 8 bits or fewer get a colour table; deeper pictures write a colours-used
    // count of 0.
    if (bitsPerPixel <= 8) {
        spec.Table = TwelveGreys();
    }
    spec.Pixels = std::move(pixels);
    return spec;
}

DibSpec WithMasks(DibSpec spec, std::vector<std::uint32_t> masks) {
    spec.Masks = std::move(masks);
    return spec;
}

// The error text of loading the file, or "" when it loads.
std::string ErrorLoading(const Bytes& file, TColor* pixel = nullptr) {
    TMemoryStream stream(file);
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
    } catch (const Exception& error) {
        return error.what();
    }
    // The pixel is read only after a load that threw nothing, so a failing case leaves the
    // caller's value untouched.
    if (pixel != nullptr) {
        *pixel = bitmap.Pixel(0, 0);
    }
    return "";
}

TEST(BmpBoundaries, IndicesColourTablesMasksAndShortData) {
    const std::string beyondTable =
        "Bitmap image is not valid: a pixel uses a colour beyond the colour table";
    const std::string cutShort = "Bitmap image is not valid: the pixel data is cut short";
    // One 24-bit pixel fills 3 bytes, padded to a 4-byte row. A height of 2 needs 8 bytes but only
    // 4 follow, and the file size field is written as 0 rather than the real size.
    DibSpec shortOfOneRow = OnePixel(24, 0, {1, 2, 3, 0});
    shortOfOneRow.Height = 2;
    DibSpec seventeenColours = OnePixel(4, 0, {0, 0, 0, 0});
    // Resizing appends five zero entries to the twelve greys, so the header states 17 colours
    // where 4 bits can index only 16.
    seventeenColours.Table.resize(17);
    struct Case {
        const char* what;
        Bytes file;
        std::string error;
        TColor pixel;
    };
    // 0xB0 holds index 11 in its high nibble, the first pixel. The run-length cases code a run of
    // one pixel of index 12, then 0, 1 ends the bitmap. 0x5000 sets bits 14 and 12 but not 13, and
    // 0x7E00 and 0x03E0 share bit 9. The last case's bytes read as 0x7C10, giving red 16, green 0
    // and blue 31.
    const Case cases[] = {
        {"4-bit index 11, the table's last", test::BmpFile(OnePixel(4, 0, {0xB0, 0, 0, 0})), "",
         RGB(0xBB, 0xBB, 0xBB)},
        {"4-bit index 12, one past the table", test::BmpFile(OnePixel(4, 0, {0xC0, 0, 0, 0})),
         beyondTable, 0},
        {"RLE8 index 12", test::BmpFile(OnePixel(8, 1, {1, 12, 0, 1})), beyondTable, 0},
        {"RLE4 index 12", test::BmpFile(OnePixel(4, 2, {1, 0xC0, 0, 1})), beyondTable, 0},
        {"rows cut short, file size field 0", test::BmpFile(shortOfOneRow, 0), cutShort, 0},
        {"16-bit red mask 0x5000 has a gap",
         test::BmpFile(WithMasks(OnePixel(16, 3, {0, 0, 0, 0}), {0x5000, 0x03E0, 0x001F})),
         "Bitmap image is not valid: a colour mask is not contiguous", 0},
        {"16-bit red mask 0x10000 lies beyond the pixel",
         test::BmpFile(WithMasks(OnePixel(16, 3, {0, 0, 0, 0}), {0x10000, 0x03E0, 0x001F})),
         "Bitmap image is not valid: a colour channel has no bits", 0},
        {"16-bit red and green masks share a bit",
         test::BmpFile(WithMasks(OnePixel(16, 3, {0, 0, 0, 0}), {0x7E00, 0x03E0, 0x001F})),
         "Bitmap image is not valid: colour masks overlap", 0},
        {"4-bit table of 17 entries", test::BmpFile(seventeenColours),
         "Bitmap image is not valid: the colour table is too large", 0},
        // 16 of 31 is 131.6 of 255: rounded, not cut off.
        {"5-bit channels scale with rounding",
         test::BmpFile(WithMasks(OnePixel(16, 3, {0x10, 0x7C, 0, 0}), {0x001F, 0x03E0, 0x7C00})),
         "", RGB(132, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as clNone and is compared only when the case expects the file to load.
        TColor pixel = clNone;
        EXPECT_EQ(ErrorLoading(c.file, &pixel), c.error);
        if (c.error.empty()) {
            EXPECT_EQ(pixel, c.pixel);
        }
    }
}

}  // namespace
}  // namespace pixmoor
