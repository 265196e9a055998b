/*
 * Builds .ico files byte by byte and loads them, along with real fixtures, into TIcon to check
 * which image is chosen, how it draws through its AND mask, which damaged files are refused and
 * that its size is fixed. Put16 and Put32 write little-endian integers. DibImage assembles one
 * image's bytes, and IconFile wraps a list of images in a header and a directory whose offsets
 * point past that directory. LoadIcon feeds the result through a TMemoryStream, much as TPicture
 * does with a file.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/PlatformFormats.h"
#include "platform/Stream.h"
#include "platform/icon/Icon.h"
#include "tests/platform/ByteWriter.h"
#include "tests/platform/ImageCompare.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string OwnFixture(const std::string& name) {
    return test::OwnFixturePath(name).string();
}

// Low byte first: 0x1234 is written as 34 12.
void Put16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, so 0x00012345 is written as 45 23 01 00.
void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// A DIB image of an icon: header (with the doubled height), colour table, colour rows and
// AND mask rows, both bottom row first and already padded.
Bytes DibImage(int width, int height, int bits, const std::vector<std::uint32_t>& table,
               const Bytes& colorRows, const Bytes& maskRows) {
    Bytes image;
    // Header size 40, the width, and twice the height, because the colour rows and the mask rows
    // share the one image.
    for (std::uint32_t value :
         {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height * 2)}) {
        Put32(image, value);
    }
    Put16(image, 1);
    Put16(image, static_cast<std::uint32_t>(bits));
    // Six fields that are all zero except the fifth, which gives the number of colour-table
    // entries.
    for (int i = 0; i < 6; ++i) {
        Put32(image, i == 4 ? static_cast<std::uint32_t>(table.size()) : 0);
    }
    for (std::uint32_t entry : table) {
        Put32(image, entry);
    }
    image.insert(image.end(), colorRows.begin(), colorRows.end());
    image.insert(image.end(), maskRows.begin(), maskRows.end());
    return image;
}

// An .ico file around the images; the directory's own sizes are left 0, as the reader
// takes them from the images.
Bytes IconFile(const std::vector<Bytes>& images, std::uint16_t type = 1) {
    Bytes file;
    Put16(file, 0);
    Put16(file, type);
    Put16(file, static_cast<std::uint32_t>(images.size()));
    // Images follow the 6-byte header and one 16-byte entry per image, so a single image starts at
    // offset 22.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Bytes& image : images) {
        Put32(file, 0);
        Put32(file, 0);
        Put32(file, static_cast<std::uint32_t>(image.size()));
        Put32(file, offset);
        offset += static_cast<std::uint32_t>(image.size());
    }
    for (const Bytes& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}

TIcon LoadIcon(const Bytes& file) {
    TMemoryStream stream(file);
    TIcon icon;
    icon.LoadFromStream(stream);
    return icon;
}

// Each fixture must report the side of its largest image and, drawn on white, match the
// ImageMagick reference in 99.9% of pixels within a tolerance of 2. Registering the platform
// formats lets TPicture choose TIcon by the file's extension.
TEST(Icon, DrawsTheLargestImageLikeImageMagickOnWhite) {
    struct Case {
        const char* name;
        int side;
    };
    const Case cases[] = {{"icon-32bit-sizes", 48}, {"icon-png256", 256}, {"icon-4bit", 32}};
    RegisterPlatformFormats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromFile(OwnFixture(std::string(c.name) + ".ico"));
        const auto* icon = dynamic_cast<const TIcon*>(picture.Graphic());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Width(), c.side);
        EXPECT_EQ(icon->Height(), c.side);
        const QImage reference(
            QString::fromStdString(OwnFixture(std::string(c.name) + ".on-white.png")));
        EXPECT_GE(test::Compare(test::DrawnOnWhite(*icon), reference, 2).Matching, 0.999);

        const TBitmap mask = icon->MaskBitmap();
        ASSERT_EQ(mask.BitsPerPixel(), 1);
        EXPECT_EQ(mask.Pixel(0, 0), clWhite) << "a transparent corner is set in the mask";
        EXPECT_EQ(mask.Pixel(c.side / 2, c.side / 2), clBlack) << "the opaque middle is clear";
    }
    UnregisterPlatformFormats();
}

TEST(Icon, PrefersTheDeeperImageAndInvertsThroughTheAndMask) {
    // 3 x 1 pixels. The 1-bit image comes first; the 24-bit one of the same size wins.
    const Bytes mono = DibImage(3, 1, 1, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0}, {0xA0, 0, 0, 0});
    // White under a set mask bit inverts, red is opaque, black under a set bit is clear.
    const Bytes colour = DibImage(
        3, 1, 24, {}, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0, 0, 0, 0, 0, 0}, {0xA0, 0, 0, 0});
    // The mono row byte 0x40 makes only its middle pixel white. The colour rows are blue-green-red
    // triples padded to 12 bytes, giving white, red and black. Mask byte 0xA0 sets the first and
    // last bits.
    const TIcon icon = LoadIcon(IconFile({mono, colour}));
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(5, 1);
    bitmap.Canvas().Brush.Color = RGB(0x40, 0x40, 0x40);
    bitmap.Canvas().FillRect(Rect(0, 0, 5, 1));
    // The icon is drawn at x 1 over grey 0x40, so pixel 0 shows the area outside the icon.
    bitmap.Canvas().Draw(1, 0, icon);
    EXPECT_EQ(bitmap.Pixel(0, 0), RGB(0x40, 0x40, 0x40));
    // White over a set mask bit inverts the grey: 0x40 XOR 0xFF = 0xBF.
    EXPECT_EQ(bitmap.Pixel(1, 0), RGB(0xBF, 0xBF, 0xBF));
    // The 1-bit image has white in this pixel, so red shows that the 24-bit image was drawn.
    EXPECT_EQ(bitmap.Pixel(2, 0), RGB(0xFF, 0, 0));
    EXPECT_EQ(bitmap.Pixel(3, 0), RGB(0x40, 0x40, 0x40));
    const TBitmap mask = icon.MaskBitmap();
    EXPECT_EQ(mask.Pixel(0, 0), clWhite);
    EXPECT_EQ(mask.Pixel(1, 0), clBlack);
    EXPECT_EQ(mask.Pixel(2, 0), clWhite);
}

TEST(Icon, RefusesDamagedFilesAndKeepsWhatItHad) {
    const Bytes good = DibImage(1, 1, 24, {}, {1, 2, 3, 0}, {0, 0, 0, 0});
    Bytes beyond = IconFile({good});
    // Only the low byte changes: 22 becomes 255, which lies past the end of this 70-byte file.
    beyond[18] = 0xFF;  // the image's offset
    Bytes badDepth = DibImage(1, 1, 7, {}, {0, 0, 0, 0}, {0, 0, 0, 0});
    Bytes huge = DibImage(1, 1, 24, {}, {0, 0, 0, 0}, {0, 0, 0, 0});
    // This is the second byte of the width field: 1 + 0x20 * 256 = 8193.
    huge[5] = 0x20;  // width 8193
    // A PNG signature and a header chunk for a 16 x 16 image, with nothing after them.
    const Bytes brokenPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,  0, 0,
                             13,   'I', 'H', 'D', 'R',  0,    0,    0,    16, 0, 0,
                             0,    16,  8,   6,   0,    0,    0,    0,    0,  0, 0};
    // The 40-byte header and one byte of colour data.
    const Bytes cutShort(good.begin(), good.begin() + 41);
    Bytes twoListedOneThere = IconFile({good});
    // The count now says two, but only the header, one entry and 4 image bytes remain.
    twoListedOneThere[4] = 2;
    twoListedOneThere.resize(22 + 4);
    const std::vector<Bytes> damaged = {
        {},
        IconFile({good}, 2),
        IconFile({}),
        twoListedOneThere,
        beyond,
        IconFile({badDepth}),
        IconFile({huge}),
        IconFile({brokenPng}),
        IconFile({cutShort}),
    };
    // The width of 1 from this good icon must survive every refused load.
    TIcon icon = LoadIcon(IconFile({good}));
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        TMemoryStream stream(damaged[i]);
        try {
            icon.LoadFromStream(stream);
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const EInvalidGraphic& error) {
            // rfind at position 0 checks that the message begins with this text.
            EXPECT_EQ(std::string(error.what()).rfind("Icon image is not valid", 0), 0u)
                << "case " << i << ": " << error.what();
        }
        EXPECT_EQ(icon.Width(), 1) << "case " << i;
    }
}

TEST(Icon, SizeCannotChange) {
    TIcon icon = LoadIcon(IconFile({DibImage(1, 1, 24, {}, {1, 2, 3, 0}, {0, 0, 0, 0})}));
    try {
        icon.SetWidth(5);
        FAIL();
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ(error.what(), "Cannot change the size of an icon");
    }
    EXPECT_THROW(icon.SetHeight(5), EInvalidGraphicOperation);
}

}  // namespace
}  // namespace pixmoor
