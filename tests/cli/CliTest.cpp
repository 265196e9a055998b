/*
 * Drives the pixmoor-cli program end to end through RunCli and checks its exit codes, the text it
 * prints and the files it writes. Exit code 0 means success, 2 a usage error and 1 a failure while
 * working, reported as one line on stderr that starts with the program name. Written bitmaps are
 * read back with TBitmap and compared pixel by pixel with the same source decoded in-process, so
 * the command and the library must agree. Each test that writes output uses its own TempDir, so
 * runs never see each other's files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Bitmap.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::RunCli;

// Compares the size first and then every pixel in row order. ASSERT stops at the first difference,
// so a broken decode reports one x,y coordinate instead of a failure for every pixel. ASSERT
// inside this helper returns only from the helper, not from the calling test.
void ExpectSamePixels(const TBitmap& written, const TBitmap& expected) {
    ASSERT_EQ(written.Width(), expected.Width());
    ASSERT_EQ(written.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            ASSERT_EQ(written.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
        }
    }
}

// Each of these is a usage error with exit code 2: no command at all, an unknown command, decode
// with only one path, and an option that info does not know.
TEST(Cli, HelpAndUsageErrors) {
    const test::CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("decode SRC OUT.bmp"), std::string::npos);
    EXPECT_EQ(RunCli({}).ExitCode, 2);
    EXPECT_EQ(RunCli({"explode"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"decode", "only-one.bmp"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"info", "a.bmp", "--colour"}).ExitCode, 2);
}

// shortfile.bmp is a truncated bitmap. The failure must be exactly one line, with one newline in
// Err, and it must leave no partly written output file behind.
TEST(Cli, ErrorsAreOneLineOnStderrWithExitCodeOne) {
    const test::TempDir folder;
    const test::CliResult result =
        RunCli({"decode", FixturePath("bmpsuite/b/shortfile.bmp").string(),
                folder.File("o.bmp").string()});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.starts_with("pixmoor-cli: Bitmap image is not valid"));
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("o.bmp")));
}

// pal4rle.bmp holds 4-bit run-length pixels. Decode must keep that 4-bit format rather than
// widening it, and its pixels must match an in-process LoadFromFile of the same source.
TEST(Cli, DecodeWritesTheWorkingBitmapInItsOwnFormat) {
    const test::TempDir folder;
    const std::string source = FixturePath("bmpsuite/g/pal4rle.bmp").string();
    const std::string target = folder.File("decoded.bmp").string();
    ASSERT_EQ(RunCli({"decode", source, target}).ExitCode, 0);
    TBitmap expected;
    expected.LoadFromFile(source);
    TBitmap written;
    written.LoadFromFile(target);
    EXPECT_EQ(written.PixelFormat(), TPixelFormat::pf4bit);
    ExpectSamePixels(written, expected);
}

// The whole output string is compared, so key order, the absence of spaces and the trailing
// newline are all part of what info --json promises.
TEST(Cli, InfoPrintsOneJsonObject) {
    const test::CliResult result =
        RunCli({"info", FixturePath("bmpsuite/g/pal8os2.bmp").string(), "--json"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out,
              "{\"format\":\"BMP\",\"width\":127,\"height\":64,\"pixelFormat\":\"pf8bit\","
              "\"colors\":256}\n");
}

// The second frame is placed at left 1 and is 3 wide, so it ends at column 4, inside the 4 x 2
// screen. A frame that goes past the screen still exits 0 but adds a warning. Text without a GIF
// signature fails with exit 1.
TEST(Cli, InfoDescribesGifFramesAndWarnings) {
    const test::CliResult frames = RunCli(
        {"info", FixturePath("wuffs/artificial-gif/transparent-index.gif").string(), "--json"});
    EXPECT_EQ(frames.ExitCode, 0);
    EXPECT_EQ(frames.Out,
              "{\"format\":\"GIF\",\"version\":\"89a\",\"width\":4,\"height\":2,"
              "\"globalColors\":32,\"frames\":[{\"left\":0,\"top\":0,\"width\":4,\"height\":2,"
              "\"localColors\":0,\"interlaced\":false,\"transparent\":false,"
              "\"transparentIndex\":0,\"delay\":10,\"disposal\":0,"
              "\"extensions\":[\"TGIFGraphicControlExtension\"]},{\"left\":1,\"top\":1,"
              "\"width\":3,\"height\":1,\"localColors\":0,\"interlaced\":false,"
              "\"transparent\":true,\"transparentIndex\":26,\"delay\":20,\"disposal\":0,"
              "\"extensions\":[\"TGIFGraphicControlExtension\"]}],\"warnings\":[]}\n");

    const test::CliResult warned = RunCli(
        {"info", FixturePath("wuffs/artificial-gif/zero-width-frame.gif").string(), "--json"});
    EXPECT_EQ(warned.ExitCode, 0);
    EXPECT_NE(warned.Out.find("\"warnings\":[\"Image exceeds Logical Screen size\"]"),
              std::string::npos);

    const test::TempDir folder;
    // The file has a .gif name but holds plain text, so the refusal has to come from reading its
    // signature.
    std::ofstream(folder.File("junk.gif"), std::ios::binary) << "not a GIF at all";
    const test::CliResult bad = RunCli({"info", folder.File("junk.gif").string(), "--json"});
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_EQ(bad.Err, "pixmoor-cli: Invalid GIF signature\n");
}

// One progressive colour JPEG and one baseline greyscale JPEG are tested. Three components decode
// to 24-bit and one component to 8-bit. Both cases reuse the same target name, so each decode
// writes over the one before.
TEST(Cli, DecodeAndInfoTakeJpegSources) {
    const test::TempDir folder;
    struct Case {
        const char* File;
        TPixelFormat Format;
        const char* Json;
    };
    for (const Case& jpeg :
         {Case{"peacock.progressive.jpeg", TPixelFormat::pf24bit,
               "{\"format\":\"JPEG\",\"width\":100,\"height\":75,\"components\":3,"
               "\"progressive\":true}\n"},
          Case{"bricks-gray.jpeg", TPixelFormat::pf8bit,
               "{\"format\":\"JPEG\",\"width\":160,\"height\":120,\"components\":1,"
               "\"progressive\":false}\n"}}) {
        // FixturePath gives the fixture folder, and the file name is appended to it as a string.
        const std::string source = FixturePath("wuffs/").string() + jpeg.File;
        const std::string target = folder.File("decoded.bmp").string();
        ASSERT_EQ(RunCli({"decode", source, target}).ExitCode, 0) << jpeg.File;
        TBitmap written;
        written.LoadFromFile(target);
        EXPECT_EQ(written.PixelFormat(), jpeg.Format) << jpeg.File;
        const test::CliResult info = RunCli({"info", source, "--json"});
        EXPECT_EQ(info.ExitCode, 0);
        EXPECT_EQ(info.Out, jpeg.Json);
    }
}

// pjw-thumbnail's GIF and BMP hold the same pixels; the GIF's single frame covers its
// screen, so the working bitmap is the frame's own 8-bit picture.
TEST(Cli, DecodeTakesAGifsFirstFrame) {
    const test::TempDir folder;
    const std::string target = folder.File("decoded.bmp").string();
    ASSERT_EQ(RunCli({"decode", FixturePath("wuffs/pjw-thumbnail.gif").string(), target}).ExitCode,
              0);
    TBitmap expected;
    expected.LoadFromFile(FixturePath("wuffs/pjw-thumbnail.bmp").string());
    TBitmap written;
    written.LoadFromFile(target);
    // 8-bit output shows that the frame's palette indices are kept rather than drawn into a 24-bit
    // screen.
    EXPECT_EQ(written.PixelFormat(), TPixelFormat::pf8bit);
    ExpectSamePixels(written, expected);
}

}  // namespace
}  // namespace pixmoor
