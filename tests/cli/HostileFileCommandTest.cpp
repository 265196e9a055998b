// Small files that ask for huge pictures, frames or drawing work: each is refused from its
// header (or its drawing stops at the player's budget) without the memory it asks for.
// Memory is the program's peak resident set, measured by the system for the child
// process, against that of converting a small ordinary picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/platform/ByteWriter.h"
#include "tests/platform/WmfBuilder.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;
using test::PutBigEndian16;
using test::PutBigEndian32;
using test::RunCli;

constexpr std::int64_t Megabyte = 1 << 20;
const std::string OverBudget = "more pixels than the 67108864 allowed";

// "GIF89a", a logical screen of that size and a global table of black and white.
Bytes GifScreen(int width, int height) {
    Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    Put16(gif, static_cast<std::uint32_t>(width));
    Put16(gif, static_cast<std::uint32_t>(height));
    for (int byte : {0x80, 0, 0, 0, 0, 0, 255, 255, 255}) {
        gif.push_back(static_cast<std::uint8_t>(byte));
    }
    return gif;
}

// An image descriptor at the top left corner and the minimum code size 2.
void AddImageHeader(Bytes& gif, int width, int height) {
    gif.push_back(0x2C);
    for (int word : {0, 0, width, height}) {
        Put16(gif, static_cast<std::uint32_t>(word));
    }
    gif.push_back(0);
    gif.push_back(2);
}

// A frame of one pixel: the codes clear (4), pixel 1 and end (5), three bits each.
void AddOnePixelFrame(Bytes& gif) {
    AddImageHeader(gif, 1, 1);
    for (int byte : {2, 0x4C, 0x01, 0}) {
        gif.push_back(static_cast<std::uint8_t>(byte));
    }
}

// A frame of that size whose Image Data is only the Block Terminator.
void AddFrameWithoutData(Bytes& gif, int side) {
    AddImageHeader(gif, side, side);
    gif.push_back(0);
}

Bytes GifOfOnePixelOnScreen(int side) {
    Bytes gif = GifScreen(side, side);
    AddOnePixelFrame(gif);
    gif.push_back(0x3B);
    return gif;
}

Bytes GifOfFullFramesWithoutData(int side, int frames) {
    Bytes gif = GifScreen(side, side);
    for (int i = 0; i < frames; ++i) {
        AddFrameWithoutData(gif, side);
    }
    gif.push_back(0x3B);
    return gif;
}

Bytes GifOfOnePixelFrames(int side, int frames) {
    Bytes gif = GifScreen(side, side);
    for (int i = 0; i < frames; ++i) {
        AddOnePixelFrame(gif);
    }
    gif.push_back(0x3B);
    return gif;
}

// The fixture animation (two frames of 48 x 32) on a canvas of that size.
Bytes WebPAnimationOnCanvas(int side) {
    Bytes webp = test::FileBytes(test::FixturePath("formats/animated.webp"));
    constexpr std::size_t canvasAt = 24;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        for (std::size_t i = 0; i < 3; ++i) {
            webp[canvasAt + 3 * axis + i] = static_cast<std::uint8_t>((side - 1) >> (8 * i));
        }
    }
    return webp;
}

// The fixture's lossy WebP stating that size in its frame header, cut after 200 bytes.
Bytes LossyWebPCutShort(int side) {
    Bytes webp = test::FileBytes(test::FixturePath("formats/lossy.webp"));
    // RIFF header, "VP8 " chunk header, 3-byte frame tag, start code, then the sides.
    constexpr std::size_t sidesAt = 12 + 8 + 3 + 3;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        webp[sidesAt + 2 * axis] = static_cast<std::uint8_t>(side);
        webp[sidesAt + 2 * axis + 1] = static_cast<std::uint8_t>(side >> 8);
    }
    webp.resize(200);
    return webp;
}

// A lossless WebP of that size whose five prefix codes each hold a single symbol, so that
// every pixel takes no bits at all: valid, and as large as its header says.
Bytes LosslessWebPOfNoBits(int side) {
    Bytes vp8l{0x2F};
    const std::uint32_t sides =
        static_cast<std::uint32_t>(side - 1) | static_cast<std::uint32_t>(side - 1) << 14;
    Put32(vp8l, sides);
    // No transform, no colour cache, no meta codes; then five simple codes of one symbol 0.
    for (int byte : {0x88, 0x88, 0x08, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5}) {
        vp8l.push_back(static_cast<std::uint8_t>(byte));
    }
    Bytes webp{'R', 'I', 'F', 'F'};
    Put32(webp, static_cast<std::uint32_t>(12 + vp8l.size()));
    for (char c : std::string("WEBPVP8L")) {
        webp.push_back(static_cast<std::uint8_t>(c));
    }
    Put32(webp, static_cast<std::uint32_t>(vp8l.size()));
    webp.insert(webp.end(), vp8l.begin(), vp8l.end());
    return webp;
}

// The fixture photo (EXIF orientation 6) stating that size, cut 16 bytes into its data.
Bytes JpegCutShort(int width, int height) {
    Bytes jpeg = test::FileBytes(test::FixturePath("formats/orientation-6.jpg"));
    std::size_t at = 2;
    while (at + 4 < jpeg.size()) {
        const std::uint8_t marker = jpeg[at + 1];
        const std::size_t length = jpeg[at + 2] << 8 | jpeg[at + 3];
        if (marker == 0xC0 || marker == 0xC2) {
            PutBigEndian16(jpeg, at + 5, static_cast<std::uint32_t>(height));
            PutBigEndian16(jpeg, at + 7, static_cast<std::uint32_t>(width));
        }
        if (marker == 0xDA) {
            jpeg.resize(at + 2 + length + 16);
            break;
        }
        at += 2 + length;
    }
    return jpeg;
}

// A PNG signature and header for RGBA pixels of that size, then a few bytes of data.
Bytes PngHeaderCutShort(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(png.size() + 8);
    PutBigEndian32(png, 16, width);
    PutBigEndian32(png, 20, height);
    for (int byte : {bitDepth, colourType, 0, 0, 0}) {
        png.push_back(static_cast<std::uint8_t>(byte));
    }
    png.resize(png.size() + 4);
    PutBigEndian32(png, 29, test::Crc32(png.data() + 12, 17));
    for (int byte :
         {0, 0, 0x40, 0, int{'I'}, int{'D'}, int{'A'}, int{'T'}, 0x78, 0x9C, 0xED, 0xC1, 1, 1, 0}) {
        png.push_back(static_cast<std::uint8_t>(byte));
    }
    return png;
}

// A placeable WMF at 96 units an inch, so that its natural size is side x side pixels.
Bytes WmfOfRectangles(int side, int rectangles) {
    test::WmfBuilder wmf(side, side, 96);
    constexpr std::uint16_t META_RECTANGLE = 0x041B;
    for (int i = 0; i < rectangles; ++i) {
        wmf.Record(META_RECTANGLE, {side, side, 0, 0});
    }
    return wmf.Finish();
}

Bytes WmfOfRecords(int records) {
    test::WmfBuilder wmf(16, 16, 96);
    constexpr std::uint16_t META_SETBKMODE = 0x0102;
    for (int i = 0; i < records; ++i) {
        wmf.Record(META_SETBKMODE, {1});
    }
    return wmf.Finish();
}

void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

struct HostileRow {
    const char* Name;
    std::string File;  // the source's name, which gives its type
    Bytes Contents;
    std::string Command;
    int ExitCode;
    std::string Err;               // what stderr says after "pixmoor-cli: "
    std::int64_t MostExtraMemory;  // beyond the conversion of a small ordinary picture
};

TEST(HostileFileCommands, RefusedFromTheHeaderOrStoppedAtABudget) {
    const test::TempDir dir;
    const std::vector<HostileRow> rows{
        {"16384 x 16384 screen, one pixel", "screen.gif", GifOfOnePixelOnScreen(16384), "avatar", 1,
         "A 16384 x 16384 picture has " + OverBudget, 16 * Megabyte},
        {"three full 16384 x 16384 frames", "frames.gif", GifOfFullFramesWithoutData(16384, 3),
         "frames", 1, "A 16384 x 16384 picture has " + OverBudget, 16 * Megabyte},
        {"16384 x 16384 frame without data", "empty.gif", GifOfFullFramesWithoutData(16384, 1),
         "avatar", 1, "A 16384 x 16384 picture has " + OverBudget, 16 * Megabyte},
        {"8192 x 8192 frame without data", "empty8192.gif", GifOfFullFramesWithoutData(8192, 1),
         "avatar", 1,
         "Image data too short for the frame size: the file ends long before the frame is "
         "filled",
         64 * Megabyte},
        {"animated WebP on a 16383 x 16383 canvas", "canvas.webp", WebPAnimationOnCanvas(16383),
         "avatar", 1, "A 16383 x 16383 picture has " + OverBudget, 16 * Megabyte},
        {"lossless WebP of 16383 x 16383", "lossless.webp", LosslessWebPOfNoBits(16383), "avatar",
         1, "A 16383 x 16383 picture has " + OverBudget, 16 * Megabyte},
        {"lossy WebP of 8192 x 8192 cut short", "lossy.webp", LossyWebPCutShort(8192), "avatar", 1,
         "WebP image is not valid: the data is cut short", 64 * Megabyte},
        {"JPEG of 32768 x 32768 cut short", "photo.jpg", JpegCutShort(32768, 32768), "avatar", 1,
         "A 32768 x 32768 picture has " + OverBudget, 16 * Megabyte},
        {"PNG of 1 x 60000000, which fits to no pixels", "thin.png",
         PngHeaderCutShort(1, 60000000, 8, 6), "avatar", 1,
         "A 1 x 60000000 picture cannot become an avatar within these limits: it would be 0 x "
         "102 pixels",
         16 * Megabyte},
        {"PNG of 1 x 268435456", "tall.png", PngHeaderCutShort(1, 268435456, 1, 0), "avatar", 1,
         "A 1 x 268435456 picture has " + OverBudget, 16 * Megabyte},
        {"PNG of 16384 x 16384 cut short", "cut.png", PngHeaderCutShort(16384, 16384, 8, 6),
         "avatar", 1, "A 16384 x 16384 picture has " + OverBudget, 16 * Megabyte},
        {"PNG of 8192 x 8192 cut short", "cut8192.png", PngHeaderCutShort(8192, 8192, 8, 6),
         "avatar", 1, "PNG image is not valid: the file ends long before its 8192 x 8192 pixels",
         64 * Megabyte},
    };
    const std::string ordinary = test::FixturePath("wuffs/hat.bmp").string();
    const test::CliResult small = RunCli({"avatar", ordinary, dir.File("hat.jpg").string()});
    ASSERT_EQ(small.ExitCode, 0) << small.Err;
    for (const HostileRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::filesystem::path source = dir.File(row.File);
        WriteFile(source, row.Contents);
        const std::filesystem::path out = dir.File(row.Command == "frames" ? "frames" : "out.jpg");
        const test::CliResult result = RunCli({row.Command, source.string(), out.string()});
        EXPECT_EQ(result.ExitCode, row.ExitCode);
        EXPECT_EQ(result.Err, "pixmoor-cli: " + row.Err + "\n");
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_LE(result.PeakBytes, small.PeakBytes + row.MostExtraMemory);
    }
}

// 10,000 frames of one pixel on a 1000 x 1000 screen would be 30 GB of bitmaps: refused
// before any is written. Three take 9,000,162 bytes, which fit 9 MB but not 8.
TEST(HostileFileCommands, FramesBeyondTheOutputBudgetAreRefusedBeforeWriting) {
    const test::TempDir dir;
    const std::filesystem::path source = dir.File("many.gif");
    const Bytes gif = GifOfOnePixelFrames(1000, 10000);
    WriteFile(source, gif);
    const test::CliResult refused =
        RunCli({"frames", source.string(), dir.File("frames").string()});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Err, "pixmoor-cli: \"" + source.string() +
                               "\" would write 10000 frames of 3000054 bytes, 28611 MB in all, "
                               "more than the 1024 MB allowed (--max-output)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("frames")));

    const Bytes few = GifOfOnePixelFrames(1000, 3);
    WriteFile(source, few);
    EXPECT_EQ(RunCli({"frames", source.string(), dir.File("small").string(), "--max-output", "9"})
                  .ExitCode,
              0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("small")), {}), 3);
    EXPECT_EQ(RunCli({"frames", source.string(), dir.File("tiny").string(), "--max-output", "8"})
                  .ExitCode,
              1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("tiny")));
}

// A metafile that repeats a fill of its whole picture thousands of times, or holds more
// records than any drawing needs, is drawn up to the player's budget; the avatar is made
// and the warning says where the drawing stopped.
TEST(HostileFileCommands, MetafilePlayingStopsAtItsBudgetWithAWarning) {
    const test::TempDir dir;
    const struct {
        const char* name;
        Bytes bytes;
        const char* warning;
    } cases[] = {
        {"rectangles.wmf", WmfOfRectangles(5792, 2000),
         "Metafile drawing stopped after painting 8589934592 pixels; the rest of the file was "
         "not played"},
        {"records.wmf", WmfOfRecords((1 << 20) + 1),
         "Metafile drawing stopped after 1048576 records; the rest of the file was not played"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path source = dir.File(c.name);
        WriteFile(source, c.bytes);
        const test::CliResult result =
            RunCli({"avatar", source.string(), dir.File("out.jpg").string()});
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Err, std::string("pixmoor-cli: warning: ") + c.warning + "\n");
        EXPECT_TRUE(std::filesystem::exists(dir.File("out.jpg")));
        std::filesystem::remove(dir.File("out.jpg"));
    }
    // Under the budget nothing is said.
    const Bytes few = WmfOfRectangles(5792, 20);
    const std::filesystem::path source = dir.File("few.wmf");
    WriteFile(source, few);
    const test::CliResult quiet = RunCli({"avatar", source.string(), dir.File("few.jpg").string()});
    EXPECT_EQ(quiet.ExitCode, 0);
    EXPECT_EQ(quiet.Err, "");
}

}  // namespace
}  // namespace pixmoor
