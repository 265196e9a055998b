// Our decodes against libjpeg-turbo's own decoder, djpeg, run with the same settings:
// float DCT, full size, block smoothing, and 236 colours by the library's quantizer where
// we quantize. Every pixel must have the same colour.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "jpeg/JPEGDecoder.h"
#include "jpeg/JPEGImage.h"
#include "platform/Exceptions.h"
#include "platform/PixelBudget.h"
#include "tests/jpeg/JpegTools.h"
#include "tests/platform/ByteWriter.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;

test::PnmPicture DecodeWithDjpeg(const std::filesystem::path& file, bool quantized) {
    const test::TempDir folder;
    std::vector<std::string> switches{"-dct", "float", "-pnm"};
    if (quantized) {
        switches.insert(switches.end(), {"-colors", "236"});
    }
    test::RunDjpeg(switches, file, folder.File("djpeg.pnm"));
    return test::ReadPnm(folder.File("djpeg.pnm"));
}

void ExpectSamePixels(const TBitmap& ours, const test::PnmPicture& theirs) {
    ASSERT_EQ(ours.Width(), theirs.Width);
    ASSERT_EQ(ours.Height(), theirs.Height);
    if (ours.BitsPerPixel() == 8) {
        ASSERT_GT(ours.Palette().Count(), 0u);
        ASSERT_LE(ours.Palette().Count(), 236u);
    }
    for (int y = 0; y < ours.Height(); ++y) {
        for (int x = 0; x < ours.Width(); ++x) {
            ASSERT_EQ(ours.Pixel(x, y), theirs.At(x, y)) << x << ", " << y;
        }
    }
}

class JPEGDecode : public testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(JPEGDecode, EqualsDjpegWithTheSameSettings) {
    const auto& [name, depth] = GetParam();
    const test::DisplayDepthScope scope(depth);
    const std::filesystem::path file = FixturePath("wuffs/" + name + ".jpeg");
    TJPEGImage jpeg;
    jpeg.LoadFromFile(file.string());
    TBitmap ours;
    ours.Assign(jpeg);
    // A palette display and a grayscale picture both get 236 quantized colours.
    const bool quantized = depth == 8 || jpeg.Grayscale();
    EXPECT_EQ(ours.BitsPerPixel(), quantized ? 8 : 24);
    ExpectSamePixels(ours, DecodeWithDjpeg(file, quantized));
}

// Colour and grayscale, progressive, truncated, odd sizes and odd sampling, on a true-colour
// display and on a palette display.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, JPEGDecode,
    testing::Combine(testing::Values("harvesters", "hibiscus.regular", "hat", "bricks-color",
                                     "bricks-gray", "peacock.default", "peacock.grayscale",
                                     "peacock.progressive", "peacock.default.truncated",
                                     "peacock.q30", "peacock.s1x3", "mona-lisa.21x32.q90",
                                     "hippopotamus"),
                     testing::Values(24, 8)),
    [](const auto& info) {
        std::string name = std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(JPEGDecode, TruncatedFileDecodesToFullSizeAndGrayscaleToItsPalette) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(FixturePath("wuffs/peacock.default.truncated.jpeg").string());
    EXPECT_EQ(jpeg.Bitmap().Width(), 100);
    EXPECT_EQ(jpeg.Bitmap().Height(), 75);
    EXPECT_EQ(jpeg.Bitmap().PixelFormat(), TPixelFormat::pf24bit);

    TJPEGImage gray;
    gray.LoadFromFile(FixturePath("wuffs/bricks-gray.jpeg").string());
    EXPECT_TRUE(gray.Grayscale());
    EXPECT_EQ(gray.Bitmap().PixelFormat(), TPixelFormat::pf8bit);
    const TPalette palette = gray.Bitmap().Palette();
    ASSERT_EQ(palette.Count(), 236u);
    for (const TPaletteEntry& entry : palette.Entries()) {
        EXPECT_TRUE(entry.peRed == entry.peGreen && entry.peGreen == entry.peBlue);
    }
}

// A progressive file keeps every coefficient while it decodes. One whose buffers would pass
// the decoder's memory cap is refused with its size, not with the library's "Backing store
// not supported"; one that ends long before its stated size is refused before any pixel is
// allocated. Both state sizes over the pixel budget, which is raised here to reach them.
TEST(JPEGDecode, HugeOrHollowFilesAreRefusedWithTheirSize) {
    const std::vector<std::uint8_t> file =
        test::FileBytes(FixturePath("wuffs/peacock.progressive.jpeg"));
    const auto stating = [&file](int side, std::size_t padding) {
        // The start of image, then a comment segment of the padding's length.
        std::vector<std::uint8_t> bytes{0xFF,
                                        0xD8,
                                        0xFF,
                                        0xFE,
                                        static_cast<std::uint8_t>((padding + 2) >> 8),
                                        static_cast<std::uint8_t>(padding + 2)};
        bytes.resize(bytes.size() + padding, ' ');
        bytes.insert(bytes.end(), file.begin() + 2, file.end());
        for (std::size_t at = 2; at + 9 < bytes.size();
             at += 2 + (bytes[at + 2] << 8 | bytes[at + 3])) {
            if (bytes[at + 1] == 0xC2) {
                test::PutBigEndian16(bytes, at + 5, static_cast<std::uint32_t>(side));
                test::PutBigEndian16(bytes, at + 7, static_cast<std::uint32_t>(side));
                break;
            }
        }
        return bytes;
    };
    SetPixelBudget(std::int64_t{1} << 30);
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>(
                  [&] { jpeg::DecodeJPEGBitmap(stating(20000, 60000), true); }),
              "A 20000 x 20000 progressive JPEG picture needs more memory than the 1024 MiB its "
              "decoder may take");
    const std::vector<std::uint8_t> hollow = stating(20000, 0);
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>([&] { jpeg::DecodeJPEGBitmap(hollow, true); }),
              "JPEG file too short for its size: " + std::to_string(hollow.size()) +
                  " bytes cannot hold a 20000 x 20000 picture");
    SetPixelBudget(DefaultPixelBudget);
    EXPECT_EQ(test::MessageOf<EInvalidGraphic>(
                  [&] { jpeg::DecodeJPEGBitmap(stating(20000, 60000), true); }),
              "A 20000 x 20000 picture has more pixels than the 67108864 allowed");
}

}  // namespace
}  // namespace pixmoor
