#include <gtest/gtest.h>

#include <cstring>

#include "formats/ExifOrientation.h"
#include "formats/Orientation.h"
#include "tests/formats/FormatFixtures.h"

namespace pixmoor {
namespace {

using test::FormatFixtureBytes;

// exiftool wrote orientation N into orientation-N.jpg, in both byte orders.
TEST(ExifOrientation, ReadsWhatExiftoolWrote) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string file = "orientation-" + std::to_string(orientation) + ".jpg";
        EXPECT_EQ(JpegExifOrientation(FormatFixtureBytes(file)), orientation) << file;
    }
    EXPECT_EQ(JpegExifOrientation(FormatFixtureBytes("../wuffs/hat.jpeg")), 1) << "no EXIF";
}

// Where orientation-6.jpg's EXIF block holds what, and damage to each: a damaged tag is
// read as upright, and nothing is read outside the file.
TEST(ExifOrientation, DamagedBlocksCountAsUpright) {
    const std::vector<std::uint8_t> file = FormatFixtureBytes("orientation-6.jpg");
    // ffd8, then APP1: ffe1 LEN "Exif\0\0" "II" 2a00 08000000, IFD0 count at 20, its first
    // entry (the orientation) at 22: tag 1201, type 0300, count 01000000, value 0600.
    constexpr std::size_t App1Length = 4;
    constexpr std::size_t ByteOrder = 12;
    constexpr std::size_t IfdOffset = 16;
    constexpr std::size_t EntryCount = 20;
    constexpr std::size_t EntryType = 24;
    constexpr std::size_t EntryValue = 30;
    ASSERT_EQ(JpegExifOrientation(file), 6);
    const struct {
        const char* damage;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"segment longer than the file", App1Length, {0xFF, 0xFF}},
        {"segment shorter than its header", App1Length, {0x00, 0x01}},
        {"unknown byte order", ByteOrder, {'X', 'X'}},
        {"IFD beyond the block", IfdOffset, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"IFD counts more entries than the block holds, none of them the tag",
         EntryCount,
         {0xFF, 0xFF, 0x00, 0x00}},
        {"tag of the wrong type", EntryType, {0x04, 0x00}},
        {"value beyond the eight", EntryValue, {0x09, 0x00}},
        {"value zero", EntryValue, {0x00, 0x00}},
        {"not a JPEG", 0, {0x00}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> damaged = file;
        std::memcpy(damaged.data() + c.offset, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(JpegExifOrientation(damaged), 1) << c.damage;
    }
    for (std::size_t length = 0; length < 80; ++length) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + length);
        const int orientation = JpegExifOrientation(cut);
        EXPECT_TRUE(orientation == 1 || orientation == 6) << length;
    }
}

// Turning keeps an indexed bitmap's format and palette: only the pixels move.
TEST(Orientation, KeepsFormatAndPalette) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    bitmap.SetSize(3, 2);
    const TPalette palette = bitmap.Palette();
    // Row 0: indices 0 1 2, row 1: 3 4 5; a quarter turn clockwise gives 3 0 / 4 1 / 5 2.
    for (int i = 0; i < 6; ++i) {
        bitmap.ScanLine(i / 3)[i % 3] = static_cast<std::uint8_t>(i);
    }
    Orient(bitmap, OrientationQuarterClockwise);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(bitmap.Palette().Count(), palette.Count());
    const std::uint8_t expected[3][2] = {{3, 0}, {4, 1}, {5, 2}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(bitmap.ScanLine(y)[x], expected[y][x]) << x << "," << y;
        }
    }
}

// AVIF's rotation and mirroring properties, which avifenc wrote, turn the picture upright
// as libheif (through ImageMagick) shows it; without auto-orientation it stays as stored.
TEST(Orientation, AvifTransformsAsLibheifShowsThem) {
    const TBitmap upright = test::FormatReference("upright.png");
    const struct {
        const char* file;
        int storedWidth;
    } cases[] = {{"rotated.avif", 32}, {"mirrored.avif", 48}, {"rotated-mirrored.avif", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> bytes = FormatFixtureBytes(c.file);
        EXPECT_EQ(test::LargestDifference(test::Decoded(c.file, bytes), upright), 0);
        const TBitmap stored = test::Decoded(c.file, bytes, false);
        EXPECT_EQ(stored.Width(), c.storedWidth);
        EXPECT_NE(test::LargestDifference(stored, upright), 0);
    }
}

}  // namespace
}  // namespace pixmoor
