/*
 * Each pixel format is checked by saving a 13 x 7 gradient to a memory stream, loading it back,
 * and requiring the same format, size, palette and raw row bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Bitmap.h"
#include "platform/Stream.h"

namespace pixmoor {
namespace {

// A small picture with every pixel distinct enough to notice a swapped channel or row.
TBitmap Gradient(TPixelFormat format) {
    TBitmap bitmap;
    // Drawn at 24 bits and converted afterwards, so every format starts from the same colours;
    // blue wraps, with 12 * 6 * 7 = 504 becoming 248.
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(13, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            bitmap.SetPixel(x, y, RGB(x * 19, y * 36, (x * y * 7) & 0xFF));
        }
    }
    bitmap.SetPixelFormat(format);
    return bitmap;
}

class BmpRoundTrip : public testing::TestWithParam<TPixelFormat> {};

TEST_P(BmpRoundTrip, ReadsBackIdentically) {
    const TBitmap original = Gradient(GetParam());
    TMemoryStream stream;
    original.SaveToStream(stream);
    stream.SetPosition(0);
    TBitmap copy;
    copy.LoadFromStream(stream);
    ASSERT_EQ(copy.PixelFormat(), original.PixelFormat());
    ASSERT_EQ(copy.Width(), original.Width());
    ASSERT_EQ(copy.Height(), original.Height());
    EXPECT_EQ(copy.Palette(), original.Palette());
    for (int y = 0; y < original.Height(); ++y) {
        // Rows are compared as raw bytes, so a swapped channel or a reversed row order fails even
        // where the colours differ little.
        EXPECT_EQ(0, std::memcmp(copy.ScanLine(y), original.ScanLine(y), original.RowBytes())) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpRoundTrip,
                         testing::Values(TPixelFormat::pf1bit, TPixelFormat::pf4bit,
                                         TPixelFormat::pf8bit, TPixelFormat::pf15bit,
                                         TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                         TPixelFormat::pf32bit));

}  // namespace
}  // namespace pixmoor
