// Run-length BMPs: runs that reach past the end of a row are clipped to it, as the
// format's own decoders and ImageMagick draw them; steps above the top end decoding.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "tests/platform/BmpBuilder.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::Bytes;

TBitmap Load(const Bytes& file) {
    TMemoryStream stream(file);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    return bitmap;
}

// The palette indices of a row, read through the bitmap's own pixel access.
std::vector<int> Indices(const TBitmap& bitmap, int row) {
    std::vector<int> indices;
    for (int x = 0; x < bitmap.Width(); ++x) {
        indices.push_back(ReadIndex(bitmap.ScanLine(row), x, bitmap.BitsPerPixel()));
    }
    return indices;
}

TEST(BmpRle, FilesWithRowPaddingRunsLookAsImageMagickDrawsThem) {
    for (const char* name : {"rle8-13x9", "rle8-7x5", "rle4-5x3-overrun"}) {
        SCOPED_TRACE(name);
        TBitmap bitmap;
        bitmap.LoadFromFile(test::OwnFixturePath(std::string(name) + ".bmp").string());
        const QImage reference(
            QString::fromStdString(test::OwnFixturePath(std::string(name) + ".png").string()));
        ASSERT_EQ(bitmap.Width(), reference.width());
        ASSERT_EQ(bitmap.Height(), reference.height());
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const QRgb expected = reference.pixel(x, y);
                EXPECT_EQ(bitmap.Pixel(x, y),
                          RGB(qRed(expected), qGreen(expected), qBlue(expected)))
                    << x << ", " << y;
            }
        }
    }
}

// Two rows of four pixels; the bottom one is coded by `bottomRow`, after which the data
// ends its line and the picture, so the top row keeps index 0 unless a run spills.
Bytes TwoRows(int bitsPerPixel, Bytes bottomRow) {
    test::DibSpec spec;
    spec.Width = 4;
    spec.Height = 2;
    spec.BitsPerPixel = bitsPerPixel;
    spec.Compression = bitsPerPixel == 8 ? 1 : 2;
    spec.Table = {0x000000, 0xFF0000, 0x00FF00};
    spec.Pixels = std::move(bottomRow);
    spec.Pixels.insert(spec.Pixels.end(), {0, 0, 0, 1});
    return test::BmpFile(spec);
}

TEST(BmpRle, RunsPastTheRowEndAreClippedAndNeverReachTheNextRow) {
    struct Case {
        const char* what;
        int bitsPerPixel;
        Bytes bottomRow;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"RLE8 run one past the end", 8, {5, 1}, {1, 1, 1, 1}},
        {"RLE8 literal run past the end", 8, {0, 6, 1, 2, 1, 2, 2, 2}, {1, 2, 1, 2}},
        {"RLE8 run wholly past the end", 8, {4, 2, 3, 1}, {2, 2, 2, 2}},
        {"RLE4 run one past the end", 4, {5, 0x12}, {1, 2, 1, 2}},
        {"RLE4 literal run past the end", 4, {0, 6, 0x21, 0x21, 0x22, 0}, {2, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TBitmap bitmap = Load(TwoRows(c.bitsPerPixel, c.bottomRow));
        EXPECT_EQ(Indices(bitmap, 1), c.drawn);
        EXPECT_EQ(Indices(bitmap, 0), (std::vector<int>{0, 0, 0, 0}));
    }
}

TEST(BmpRle, StepsAboveTheTopEndDecoding) {
    const Bytes cases[] = {
        TwoRows(8, {0, 0, 0, 0, 1, 1}),  // two ends of line, then a run above the top
        TwoRows(8, {0, 2, 0, 3}),        // a delta three rows up
        TwoRows(8, {0, 2, 1, 2}),        // a delta onto the row above the top, not at its start
    };
    for (const Bytes& file : cases) {
        try {
            Load(file);
            ADD_FAILURE() << "loaded";
        } catch (const EInvalidGraphic& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Bitmap image is not valid: "))
                << error.what();
        }
    }
}

}  // namespace
}  // namespace pixmoor
