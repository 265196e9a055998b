// Our encodes against the outside world: the quantisation tables must be the standard ones
// of ITU-T T.81 Annex K scaled by the IJG quality rule, the files must be byte for byte what
// libjpeg-turbo's cjpeg makes from the same pixels with the same settings, and djpeg must
// read them back.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "jpeg/EJPEG.h"
#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGEncoder.h"
#include "jpeg/JPEGImage.h"
#include "jpeg/JPEGSource.h"
#include "platform/Exceptions.h"
#include "tests/jpeg/JpegTools.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;

// ITU-T T.81 Annex K, tables K.1 and K.2, in natural (row by row) order.
constexpr std::array<int, 64> AnnexKLuminance{
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> AnnexKChrominance{
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The IJG rule: 5000/Q percent below quality 50, else 200 - 2Q percent, rounded, and
// clamped to 1..255 for baseline files.
int Scaled(int base, int quality) {
    const int percent = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((base * percent + 50) / 100, 1, 255);
}

std::vector<std::uint8_t> Encode(const TBitmap& bitmap, int quality) {
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SetQuality(quality);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    return stream.Bytes();
}

test::PnmPicture DecodeWithDjpeg(const std::vector<std::uint8_t>& bytes) {
    const test::TempDir folder;
    TMemoryStream(bytes).SaveToFile(folder.File("ours.jpg").string());
    test::RunDjpeg({"-pnm"}, folder.File("ours.jpg"), folder.File("djpeg.ppm"));
    return test::ReadPnm(folder.File("djpeg.ppm"));
}

TBitmap Hat() {
    TBitmap hat;
    hat.LoadFromFile(FixturePath("wuffs/hat.bmp").string());
    return hat;
}

class JPEGEncode : public testing::TestWithParam<int> {};

TEST_P(JPEGEncode, CarriesTheScaledStandardTables) {
    const int quality = GetParam();
    const std::vector<std::uint8_t> bytes = Encode(Hat(), quality);
    jpeg::TJPEGSource source(bytes);
    jpeg::TDecompressor reader;
    jpeg_decompress_struct& info = reader.Info();
    source.Attach(info);
    reader.Run([&info] { jpeg_read_header(&info, TRUE); });
    for (const auto& [slot, standard] :
         {std::pair{0, AnnexKLuminance}, std::pair{1, AnnexKChrominance}}) {
        ASSERT_NE(info.quant_tbl_ptrs[slot], nullptr);
        for (int i = 0; i < 64; ++i) {
            EXPECT_EQ(info.quant_tbl_ptrs[slot]->quantval[i], Scaled(standard[i], quality))
                << "table " << slot << " entry " << i;
        }
    }
    if (quality == 100 || quality == 1) {
        EXPECT_EQ(info.quant_tbl_ptrs[0]->quantval[0], quality == 100 ? 1 : 255);
    }
    // Baseline JFIF 1.01, no density, 4:2:0 YCbCr, no Adobe marker.
    EXPECT_FALSE(info.progressive_mode);
    EXPECT_TRUE(info.saw_JFIF_marker);
    EXPECT_EQ(info.JFIF_major_version, 1);
    EXPECT_EQ(info.JFIF_minor_version, 1);
    EXPECT_EQ(info.density_unit, 0);
    EXPECT_EQ(info.X_density, 1);
    EXPECT_EQ(info.Y_density, 1);
    EXPECT_FALSE(info.saw_Adobe_marker);
    EXPECT_EQ(info.jpeg_color_space, JCS_YCbCr);
    ASSERT_EQ(info.num_components, 3);
    EXPECT_EQ(info.comp_info[0].h_samp_factor * 10 + info.comp_info[0].v_samp_factor, 22);
    EXPECT_EQ(info.comp_info[1].h_samp_factor * 10 + info.comp_info[1].v_samp_factor, 11);
    EXPECT_EQ(info.comp_info[2].h_samp_factor * 10 + info.comp_info[2].v_samp_factor, 11);
}

TEST_P(JPEGEncode, IsWhatCjpegMakesFromTheSamePixels) {
    const int quality = GetParam();
    const TBitmap hat = Hat();
    const test::TempDir folder;
    test::WritePpm(hat, folder.File("hat.ppm"));
    test::RunCjpeg({"-dct", "float", "-baseline", "-quality", std::to_string(quality)},
                   folder.File("hat.ppm"), folder.File("cjpeg.jpg"));
    const std::vector<std::uint8_t> ours = Encode(hat, quality);
    EXPECT_EQ(ours, test::ReadBytes(folder.File("cjpeg.jpg")));

    const test::PnmPicture back = DecodeWithDjpeg(ours);
    ASSERT_EQ(back.Width, hat.Width());
    ASSERT_EQ(back.Height, hat.Height());
    // The 4:2:0 sampling blurs the hat's sharp colour edges even at quality 100; a swap
    // of red and blue or a shifted row would be far above this.
    if (quality >= 90) {
        long long difference = 0;
        for (int y = 0; y < hat.Height(); ++y) {
            for (int x = 0; x < hat.Width(); ++x) {
                const TColor a = hat.Pixel(x, y);
                const TColor b = back.At(x, y);
                difference += std::abs(GetRValue(a) - GetRValue(b)) +
                              std::abs(GetGValue(a) - GetGValue(b)) +
                              std::abs(GetBValue(a) - GetBValue(b));
            }
        }
        EXPECT_LT(difference / (hat.Width() * hat.Height() * 3), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Qualities, JPEGEncode, testing::Values(1, 50, 90, 100));

// Two flat halves, left and right, each a whole number of 16-pixel blocks so that the
// lossy coding keeps their middles close to the colours.
TBitmap Halves(TPixelFormat format, int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    if (format == TPixelFormat::pf1bit || format == TPixelFormat::pf8bit) {
        bitmap.SetPalette(TPalette{{200, 30, 40, 0}, {20, 60, 210, 0}});
    }
    bitmap.SetSize(32, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 32; ++x) {
            bitmap.SetPixel(x, y, x < 16 ? RGB(200, 30, 40) : RGB(20, 60, 210));
        }
    }
    return bitmap;
}

void ExpectNear(TColor actual, TColor expected) {
    for (int shift : {0, 8, 16}) {
        EXPECT_NEAR((actual >> shift) & 0xFF, (expected >> shift) & 0xFF, 10) << std::hex << actual;
    }
}

TEST(JPEGEncodeFormats, AnyPixelFormatIsEncodedFromItsColours) {
    for (const auto& [format, height] :
         {std::pair{TPixelFormat::pf1bit, 16}, std::pair{TPixelFormat::pf8bit, 16},
          std::pair{TPixelFormat::pf32bit, 16}, std::pair{TPixelFormat::pf24bit, 1}}) {
        SCOPED_TRACE(static_cast<int>(format));
        TJPEGImage jpeg;
        TMemoryStream stream(Encode(Halves(format, height), 100));
        jpeg.LoadFromStream(stream);
        const TBitmap& back = jpeg.Bitmap();
        ASSERT_EQ(back.Width(), 32);
        ASSERT_EQ(back.Height(), height);
        ExpectNear(back.Pixel(4, height / 2), RGB(200, 30, 40));
        ExpectNear(back.Pixel(27, height / 2), RGB(20, 60, 210));
    }
}

TEST(JPEGEncodeFormats, EmptyBitmapsEncodeToZeroBytes) {
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(width, height);
        EXPECT_TRUE(Encode(bitmap, 90).empty()) << width << "x" << height;
    }
    TMemoryStream stream;
    TJPEGImage().SaveToStream(stream);
    EXPECT_EQ(stream.Size(), 0);
}

// A stream that takes a few kilobytes and then refuses, like a full disk: by raising, or
// by writing less than it was given.
class TFullStream : public TMemoryStream {
public:
    explicit TFullStream(bool raises) : m_raises(raises) {}
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        if (Size() + count <= 5000) {
            return TMemoryStream::Write(buffer, count);
        }
        if (m_raises) {
            throw EWriteError("Stream write error");
        }
        return 0;
    }

private:
    bool m_raises;
};

TEST(JPEGEncodeFormats, AFailedWriteIsTheLibrarysWriteError) {
    for (const bool raises : {true, false}) {
        TFullStream full(raises);
        try {
            jpeg::EncodeJPEGBitmap(Hat(), 100, full);
            ADD_FAILURE() << "the encode went through a full stream";
        } catch (const EJPEG& error) {
            EXPECT_EQ(error.Code(), JERR_FILE_WRITE);
            EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(JERR_FILE_WRITE));
        }
    }
}

}  // namespace
}  // namespace pixmoor
