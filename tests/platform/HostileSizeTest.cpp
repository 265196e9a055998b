// Sizes that a hostile file can state: every reader that takes a width and a height from
// a file refuses what it cannot hold with a clear error, and never wraps a size into a
// small block that the pixels then overrun.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/ImageSize.h"
#include "platform/Stream.h"
#include "platform/icon/Icon.h"
#include "platform/metafile/Metafile.h"
#include "tests/platform/BmpBuilder.h"
#include "tests/platform/ByteWriter.h"
#include "tests/platform/WmfBuilder.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;

// Sides that wrap 32-bit row or picture sizes at some depth (2^30 + 1 at 32 bits and
// 1431655766 at 24 bits make rows of 2^32 + 4 and 2^32 + 2 bytes), the extremes of a
// signed 32-bit field, and ordinary ones.
const std::int64_t Sides[] = {0,          1,         65537, (1 << 29) + 3, (1 << 30) + 1,
                              1431655766, INT32_MAX, -1,    INT32_MIN};
const int Depths[] = {1, 4, 8, 16, 24, 32};
const std::vector<std::uint32_t> Compressions = {0, 1, 2, 3};  // none, RLE8, RLE4, bit fields

TEST(ImageSize, RowsAndPicturesAreExactOrRefusedNeverWrapped) {
    // Known rows: padded to whole 32-bit words.
    EXPECT_EQ(BytesPerScanLine(1, 1), 4);
    EXPECT_EQ(BytesPerScanLine(33, 1), 8);
    EXPECT_EQ(BytesPerScanLine(3, 24), 12);
    EXPECT_EQ(BytesPerScanLine(5, 4), 4);
    // Every hostile side at every depth against the same sums in 128 bits, under the
    // bitmap's cap and under the smaller caps that callers set for themselves.
    for (const std::int64_t limit : {MaxBitmapBytes, std::int64_t{64} << 20, std::int64_t{16}}) {
        for (const std::int64_t width : Sides) {
            for (const std::int64_t height : Sides) {
                for (const int depth : Depths) {
                    const __int128 row = (static_cast<__int128>(width) * depth + 31) / 32 * 4;
                    const __int128 total = row * height;
                    const bool fits = width >= 0 && height >= 0 && total <= limit;
                    const auto size = ImageSizeOf(width, height, depth, limit);
                    ASSERT_EQ(size.has_value(), fits)
                        << width << " x " << height << " @" << depth << " within " << limit;
                    if (fits) {
                        EXPECT_EQ(size->RowBytes, static_cast<std::int64_t>(row));
                        EXPECT_EQ(size->Bytes, static_cast<std::int64_t>(total));
                    }
                }
            }
        }
    }
    // Five rows of 4 bytes: 20 bytes, one row more than a 16-byte limit holds.
    EXPECT_FALSE(ImageSizeOf(1, 5, 8, 16));
    EXPECT_EQ(ImageSizeOf(1, 4, 8, 16)->Bytes, 16);
    EXPECT_EQ(ImageSizeOf(1, 5, 8)->Bytes, 20);
    EXPECT_FALSE(CheckedProduct(INT64_MAX, 2, INT64_MAX));
    EXPECT_EQ(CheckedProduct(3, 5, 15), 15);
    EXPECT_FALSE(CheckedProduct(3, 5, 14));
}

TEST(ImageSize, ABitmapTooLargeToHoldIsRefusedBeforeAnyPixelIsWritten) {
    // Its 32-bit row has 2^32 + 4 bytes, which wrapped to 4 once.
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    EXPECT_THROW(bitmap.SetSize((1 << 30) + 1, 1), EOutOfMemory);
    EXPECT_TRUE(bitmap.Empty());
}

// One header a hostile file may hold.
struct Stated {
    std::int64_t Width;
    std::int64_t Height;
    int Depth;
    std::uint32_t Compression;

    std::string Name() const {
        return std::to_string(Width) + " x " + std::to_string(Height) + " @" +
               std::to_string(Depth) + " compression " + std::to_string(Compression);
    }
    // What 64 bytes of pixels hold: a 1 x 1 picture of a depth and compression that go
    // together, upright or (uncompressed) top-down.
    bool Holdable() const {
        const bool matches = Compression == 0 || (Compression == 1 && Depth == 8) ||
                             (Compression == 2 && Depth == 4) ||
                             (Compression == 3 && (Depth == 16 || Depth == 32));
        const bool runLength = Compression == 1 || Compression == 2;
        return matches && Width == 1 && (Height == 1 || (Height == -1 && !runLength));
    }
    // The DIB, with a two-entry colour table and 64 bytes of pixels: zero rows for the
    // uncompressed kinds, ends of lines and an end of bitmap for the run-length ones.
    test::DibSpec Dib() const {
        test::DibSpec spec;
        spec.Width = Width;
        spec.Height = Height;
        spec.BitsPerPixel = Depth;
        spec.Compression = Compression;
        if (Compression == 3) {
            spec.Masks = Depth == 16 ? std::vector<std::uint32_t>{0x7C00, 0x3E0, 0x1F}
                                     : std::vector<std::uint32_t>{0xFF0000, 0xFF00, 0xFF};
        }
        spec.Table = {0x000000, 0xFFFFFF};
        spec.Pixels.resize(62, 0);
        spec.Pixels.push_back(0);
        spec.Pixels.push_back(1);
        return spec;
    }
};

std::vector<Stated> HostileHeaders(const std::vector<std::uint32_t>& compressions) {
    std::vector<Stated> headers;
    for (const std::int64_t width : Sides) {
        for (const std::int64_t height : Sides) {
            for (const int depth : Depths) {
                for (const std::uint32_t compression : compressions) {
                    headers.push_back({width, height, depth, compression});
                }
            }
        }
    }
    return headers;
}

Bytes IconFile(const Bytes& dib) {
    Bytes file;
    for (std::uint32_t word : {0u, 1u, 1u}) {
        Put16(file, word);
    }
    for (std::uint32_t value : {0u, 0u, static_cast<std::uint32_t>(dib.size()), 22u}) {
        Put32(file, value);
    }
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// A metafile that stretches the DIB over its 10 x 10 picture.
Bytes StretchDibMetafile(const Bytes& dib) {
    std::vector<int> words{0x0020, 0x00CC, 0, 1, 1, 0, 0, 10, 10, 0, 0};
    for (std::size_t i = 0; i < dib.size(); i += 2) {
        words.push_back(dib[i] | dib[i + 1] << 8);
    }
    return test::WmfBuilder(10, 10, 96).Record(0x0F43, words).Finish();
}

struct Outcome {
    bool Loaded = false;
    std::string Error;
};

template <class Action>
Outcome Try(Action action) {
    try {
        action();
        return {true, ""};
    } catch (const EInvalidGraphic& error) {
        return {false, error.what()};
    } catch (const EOutOfMemory& error) {
        return {false, error.what()};
    }
}

bool ClearRefusal(const Outcome& outcome, const std::string& reader) {
    return outcome.Error.starts_with(reader + " is not valid: ") ||
           outcome.Error.starts_with("Bitmap image is not valid: ") ||
           outcome.Error.starts_with("Bitmap is too large");
}

TEST(HostileSizes, BmpFilesLoadExactlyOrAreRefusedClearly) {
    for (const Stated& header : HostileHeaders(Compressions)) {
        SCOPED_TRACE(header.Name());
        TBitmap bitmap;
        TMemoryStream stream(test::BmpFile(header.Dib()));
        const Outcome outcome = Try([&] { bitmap.LoadFromStream(stream); });
        EXPECT_EQ(outcome.Loaded, header.Holdable()) << outcome.Error;
        if (outcome.Loaded) {
            EXPECT_EQ(bitmap.Width(), 1);
            EXPECT_EQ(bitmap.Height(), 1);
        } else {
            EXPECT_TRUE(ClearRefusal(outcome, "Bitmap image")) << outcome.Error;
        }
    }
}

// Icon images state twice their height (colour and mask parts), wrapped to 32 bits like
// any other field.
TEST(HostileSizes, IconImagesLoadOrAreRefusedClearly) {
    for (Stated header : HostileHeaders({0})) {
        SCOPED_TRACE(header.Name());
        const bool holdable = header.Width == 1 && header.Height == 1;
        header.Height = static_cast<std::int32_t>(header.Height * 2);
        TIcon icon;
        TMemoryStream stream(IconFile(test::PackedDib(header.Dib())));
        const Outcome outcome = Try([&] { icon.LoadFromStream(stream); });
        EXPECT_EQ(outcome.Loaded, holdable) << outcome.Error;
        if (outcome.Loaded) {
            EXPECT_EQ(icon.Width(), 1);
            EXPECT_EQ(icon.Height(), 1);
        } else {
            EXPECT_TRUE(ClearRefusal(outcome, "Icon image")) << outcome.Error;
        }
    }
}

// The middle of the metafile that stretches the DIB, drawn on a white 10 x 10 bitmap.
TColor DrawnDibCentre(const test::DibSpec& dib) {
    TMemoryStream stream(StretchDibMetafile(test::PackedDib(dib)));
    TMetafile metafile;
    metafile.LoadFromStream(stream);
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(10, 10);
    bitmap.Canvas().Draw(0, 0, metafile);
    return bitmap.Pixel(5, 5);
}

// A metafile skips a bitmap it cannot draw, as the graphics interface skips the blit.
TEST(HostileSizes, MetafileBitmapsDrawOrAreSkipped) {
    for (const Stated& header : HostileHeaders(Compressions)) {
        SCOPED_TRACE(header.Name());
        // The DIB's pixels are all index 0, black; a skipped one leaves white.
        EXPECT_EQ(DrawnDibCentre(header.Dib()), header.Holdable() ? clBlack : clWhite);
    }
}

// A metafile's bitmap is weighed by what it takes once drawn, at 32 bits, whatever depth
// it is stored in: a complete 1-bit bitmap of 4096 x 4096 (64 MiB at 32 bits) is drawn,
// one pixel more each way is skipped.
TEST(HostileSizes, MetafileBitmapsAreCappedAtTheirSizeOnceDrawn) {
    struct Case {
        std::int64_t Side;
        TColor Shown;
    };
    for (const Case& c : {Case{4096, clBlack}, Case{4097, clWhite}}) {
        test::DibSpec dib;
        dib.Width = c.Side;
        dib.Height = c.Side;
        dib.BitsPerPixel = 1;
        dib.Table = {0x000000, 0xFFFFFF};
        dib.Pixels.resize(static_cast<std::size_t>(BytesPerScanLine(c.Side, 1) * c.Side), 0);
        EXPECT_EQ(DrawnDibCentre(dib), c.Shown) << c.Side;
    }
}

}  // namespace
}  // namespace pixmoor
