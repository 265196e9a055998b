/*
 * Checks the frames command, which writes one 24-bit BMP per GIF frame, against a composition
 * worked out separately with giflib. The test animation is written by giflib itself so that every
 * disposal method and transparency are exercised. Each written frame is read through Qt and
 * reduced to 0xRRGGBB values before it is compared with GiflibComposition. The refusal cases check
 * exit codes, a non-empty stderr, and that no frame file appears.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"
#include "tests/support/GiflibAnimation.h"

namespace pixmoor {
namespace {

using test::AnimationFrame;
using test::RunCli;

// Palette index 4 is the transparent index in every frame after the first. Its table entry is
// 0xFF00FF, so a transparent pixel that was drawn by mistake would stand out.
constexpr std::uint8_t Clear = 4;

// A 5 x 4 animation through every disposal method, each frame with transparent pixels
// over what the one before left.
const std::vector<AnimationFrame> everyDisposal{
    {0, 0, 5, 4, std::vector<std::uint8_t>(20, 0), 1, std::nullopt},
    {1, 1, 2, 2, {1, Clear, 1, 1}, 2, Clear},            // restore to background
    {0, 0, 3, 2, {2, 2, Clear, 2, Clear, 2}, 3, Clear},  // restore previous after background
    {2, 1, 3, 2, {3, Clear, 3, 3, 3, Clear}, 3, Clear},  // restore previous after previous
    {3, 0, 2, 2, {1, 1, Clear, 1}, 0, Clear},            // no disposal after restore previous
    {0, 2, 2, 2, {2, 2, 2, Clear}, 5, Clear},            // undefined method
    {1,
     0,
     4,
     4,
     {Clear, 3, 3, Clear, 3, Clear, Clear, 3, 3, Clear, Clear, 3, Clear, 3, 3, Clear},
     1,
     Clear},
};

// From the BMP info header, since Qt widens what it reads.
int BitsPerPixel(const std::filesystem::path& bmp) {
    std::ifstream in(bmp, std::ios::binary);
    // Byte 28 is 14 bytes of file header plus 14 into the info header. The 16-bit little-endian
    // value there is the bit count; for example, bytes 0x18 0x00 give 24.
    constexpr std::streamoff bitCountOffset = 28;
    in.seekg(bitCountOffset);
    unsigned char bits[2] = {};
    in.read(reinterpret_cast<char*>(bits), 2);
    return bits[0] | bits[1] << 8;
}

std::vector<std::uint32_t> PixelsOf(const std::filesystem::path& bmp) {
    QImage image(QString::fromStdString(bmp.string()), "BMP");
    // Converting to RGB32 makes pixel() return 0xffRRGGBB whatever depth was stored. The mask then
    // drops the alpha byte to match GiflibComposition's values.
    image = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return pixels;
}

TEST(CliFrames, EveryFrameMatchesAnIndependentComposition) {
    const test::TempDir folder;
    const auto gif = folder.File("disposal.gif");
    // The 8-entry global table gives the indices used in everyDisposal their colours.
    test::WriteGiflibAnimation(
        gif, 5, 4, {0xC00000, 0x00C000, 0x0000C0, 0x202020, 0xFF00FF, 0, 0, 0}, everyDisposal);
    const auto frames = folder.File("out/frames");  // created with its parent
    const test::CliResult result = RunCli({"frames", gif.string(), frames.string()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto expected = test::GiflibComposition(gif);
    ASSERT_EQ(expected.size(), everyDisposal.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        // The expected names are frame-0001 and onward, numbered from 1. Each must hold giflib's
        // screen as it stood after that frame was drawn.
        const auto written = frames / ("frame-000" + std::to_string(index + 1) + ".bmp");
        EXPECT_EQ(BitsPerPixel(written), 24) << written;
        EXPECT_EQ(PixelsOf(written), expected[index]) << "after frame " << index + 1;
    }
    // There are 7 frames, so an eighth file would mean an extra picture was written.
    EXPECT_FALSE(std::filesystem::exists(frames / "frame-0008.bmp"));
}

TEST(CliFrames, ARealAnimationGivesOnePictureAFrame) {
    const test::TempDir folder;
    const auto source = test::FixturePath("wuffs/animated-red-blue.gif");
    // Here the output folder is the temporary folder itself, which already exists.
    ASSERT_EQ(RunCli({"frames", source.string(), folder.Path().string()}).ExitCode, 0);
    const auto expected = test::GiflibComposition(source);
    ASSERT_EQ(expected.size(), 4U);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto written = folder.File("frame-000" + std::to_string(index + 1) + ".bmp");
        EXPECT_EQ(PixelsOf(written), expected[index]) << "after frame " << index + 1;
    }
}

// The cases are: a missing output folder (usage, exit 2), a BMP source (exit 1), an output path
// below a regular file that cannot become a folder (exit 1), and a missing source (exit 1).
TEST(CliFrames, RefusesWhatItCannotPlay) {
    const test::TempDir folder;
    const auto blocker = folder.File("file");
    std::ofstream(blocker) << "not a folder";
    const std::string gif = test::FixturePath("wuffs/animated-red-blue.gif").string();
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
    };
    const Case cases[] = {
        {{"frames", gif}, 2},
        {{"frames", test::FixturePath("wuffs/hat.bmp").string(), folder.Path().string()}, 1},
        {{"frames", gif, (blocker / "below").string()}, 1},
        {{"frames", folder.File("missing.gif").string(), folder.Path().string()}, 1},
    };
    for (const Case& c : cases) {
        const test::CliResult result = RunCli(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Arguments.back();
        EXPECT_FALSE(result.Err.empty());
    }
    // No failed run may leave its first frame behind in the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.File("frame-0001.bmp")));
}

}  // namespace
}  // namespace pixmoor
