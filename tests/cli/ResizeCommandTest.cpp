/*
 * Exercises the resize command through pixmoor-cli as a child process. Its main check reads the
 * written BMP with Qt and compares each pixel against an in-process bilinear resample of the same
 * fixture to the expected size. Other tests check that a source that already fits comes out byte
 * for byte as decode writes it, that failures exit 1 and wrong usage exits 2, and that --square
 * and --crop cut the source before fitting. The tests that load fixtures in this process hold a
 * PictureFormatsScope while they run.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/BilinearResampler.h"
#include "app/core/PictureFormats.h"
#include "platform/Bitmap.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// Runs pixmoor-cli and gives its exit code.
int RunCli(const std::vector<std::string>& arguments) {
    // This shadows test::RunCli inside this namespace, so unqualified calls below see only the
    // exit code; the crop test calls test::RunCli directly when it needs stderr.
    return test::RunCli(arguments).ExitCode;
}

// The avatar the wizard's road makes in this process, for comparison.
TBitmap ExpectedAvatar(const std::filesystem::path& source, int width, int height) {
    // The caller gives the expected size, so the comparison checks both the CLI's fitting and its
    // resampling; the whole source is resampled into that size.
    TBitmap working;
    working.LoadFromFile(source.string());
    TBitmap avatar;
    avatar.SetSize(width, height);
    TSilentProgress silent;
    ResampleBilinear(working, avatar, silent);
    return avatar;
}

// Only red, green and blue are compared, rebuilt into a TColor; the first mismatch stops the test
// and reports its coordinates.
void ExpectSamePixels(const QImage& image, const TBitmap& bitmap) {
    ASSERT_EQ(image.width(), bitmap.Width());
    ASSERT_EQ(image.height(), bitmap.Height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            const TColor color = bitmap.Pixel(x, y);
            ASSERT_EQ(RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)), color) << x << ", " << y;
        }
    }
}

struct ResizeCase {
    const char* fixture;
    // Tested by its first character, since an empty string means no --max option is passed.
    const char* max;  // empty for the default
    int width, height;
};

TEST(ResizeCommand, WritesTheAvatarOfTheWizardsRoad) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    // The 90 x 112 hat in the default 102 x 102 scales by 102/112, so its width 90 becomes about
    // 81.96, written as 82; into 40 x 150 the scale is 40/90, giving a height of about 49.8,
    // written as 50.
    const ResizeCase cases[] = {
        {"wuffs/hat.bmp", "", 82, 102},
        {"wuffs/hat.bmp", "40x150", 40, 50},
        {"wuffs/hippopotamus.bmp", "20x20", 20, 16},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.max);
        const auto source = test::FixturePath(c.fixture);
        const auto out = dir.File("avatar.bmp");
        std::vector<std::string> arguments{"resize", source.string(), out.string()};
        if (*c.max != '\0') {
            arguments.insert(arguments.end(), {"--max", c.max});
        }
        ASSERT_EQ(RunCli(arguments), 0);
        // The output is read with Qt rather than TBitmap, so the expected side and the written
        // side come through different readers.
        const QImage written(QString::fromStdString(out.string()));
        ExpectSamePixels(written, ExpectedAvatar(source, c.width, c.height));
    }
}

TEST(ResizeCommand, SourceThatFitsIsWrittenAsLoaded) {
    const test::TempDir dir;
    const std::string source = test::FixturePath("wuffs/pjw-thumbnail.bmp").string();
    ASSERT_EQ(RunCli({"decode", source, dir.File("decoded.bmp").string()}), 0);
    ASSERT_EQ(RunCli({"resize", source, dir.File("resized.bmp").string()}), 0);
    // Byte equality with decode's output shows that no resampling happened.
    EXPECT_EQ(test::FileContents(dir.File("resized.bmp")),
              test::FileContents(dir.File("decoded.bmp")));
}

TEST(ResizeCommand, FailuresAndWrongUsage) {
    const test::TempDir dir;
    TBitmap thin;
    // A 510 x 1 picture fitted into 102 x 102 scales by 0.2, leaving its height at 0.2 pixel; the
    // run must exit 1.
    thin.SetSize(510, 1);
    thin.SaveToFile(dir.File("thin.bmp").string());
    const std::string out = dir.File("out.bmp").string();
    const std::string hat = test::FixturePath("wuffs/hat.bmp").string();
    EXPECT_EQ(RunCli({"resize", dir.File("thin.bmp").string(), out}), 1);
    EXPECT_EQ(RunCli({"resize", dir.File("missing.bmp").string(), out}), 1);
    // Checked after both failing runs, so neither of them may leave the output behind.
    EXPECT_FALSE(std::filesystem::exists(out));
    // Each value is malformed: a zero side, a missing side, a trailing x, or a number too large;
    // each is usage error 2.
    for (const char* max : {"0x5", "10x0", "10", "10x", "x10", "10x10x", "99999999999x5"}) {
        EXPECT_EQ(RunCli({"resize", hat, out, "--max", max}), 2) << max;
    }
    // Without OUT the command is wrong usage.
    EXPECT_EQ(RunCli({"resize", hat}), 2);
}

// --square and --crop cut the source before it is fitted: the BMP is the fitted cut. A
// rectangle that is not wholly inside the picture, or not written as WxH+X+Y, is wrong
// usage, said clearly, and no file is written, by either command that converts.
TEST(ResizeCommand, SquareAndCropCutTheSourceBeforeFitting) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const std::filesystem::path source = test::FixturePath("wuffs/hat.bmp");
    TBitmap whole;
    whole.LoadFromFile(source.string());
    const int side = std::min(whole.Width(), whole.Height());
    const std::filesystem::path squared = dir.File("square.bmp");
    // Asking for exactly the shorter side leaves the square cut unscaled, so its pixels can be
    // matched one for one.
    ASSERT_EQ(RunCli({"resize", source.string(), squared.string(), "--square", "--max",
                      std::to_string(side) + "x" + std::to_string(side)}),
              0);
    TBitmap square;
    square.LoadFromFile(squared.string());
    ASSERT_EQ(square.Width(), side);
    ASSERT_EQ(square.Height(), side);
    // The cut is centred: for the 90 x 112 hat, side is 90, left is 0 and top is (112 - 90) / 2 =
    // 11.
    const int left = (whole.Width() - side) / 2;
    const int top = (whole.Height() - side) / 2;
    for (const TPoint at : {TPoint{0, 0}, TPoint{side - 1, side - 1}, TPoint{side / 2, 3}}) {
        EXPECT_EQ(square.Pixel(at.X, at.Y), whole.Pixel(left + at.X, top + at.Y));
    }

    // The size as it appears in the messages, such as "90 x 112".
    const std::string size = std::to_string(whole.Width()) + " x " + std::to_string(whole.Height());
    const struct {
        std::string crop;
        std::string message;
    } wrong[] = {
        {std::to_string(whole.Width() + 1) + "x1+0+0",
         "The crop " + std::to_string(whole.Width() + 1) + "x1+0+0 does not lie inside the " +
             size + " picture"},
        {"1x1+0+" + std::to_string(whole.Height()),
         "The crop 1x1+0+" + std::to_string(whole.Height()) + " does not lie inside the " + size +
             " picture"},
        {"0x5+0+0", "--crop needs WIDTHxHEIGHT+LEFT+TOP, whole numbers, the sides at least 1"},
        {"5x5+1", "--crop needs WIDTHxHEIGHT+LEFT+TOP, whole numbers, the sides at least 1"},
        {"5x5-1+1", "--crop needs WIDTHxHEIGHT+LEFT+TOP, whole numbers, the sides at least 1"},
        {"5x5+1+1+", "--crop needs WIDTHxHEIGHT+LEFT+TOP, whole numbers, the sides at least 1"},
    };
    for (const auto& c : wrong) {
        for (const char* output : {"cut.bmp", "cut.png"}) {
            // Each crop is tried with resize to a BMP and with avatar to a PNG; both must refuse
            // before writing anything.
            const std::string command = output == std::string("cut.bmp") ? "resize" : "avatar";
            const test::CliResult result = test::RunCli(
                {command, source.string(), dir.File(output).string(), "--crop", c.crop});
            EXPECT_EQ(result.ExitCode, 2) << command << " " << c.crop;
            EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), "pixmoor-cli: " + c.message);
            EXPECT_FALSE(std::filesystem::exists(dir.File(output))) << command << " " << c.crop;
        }
    }
}

}  // namespace
}  // namespace pixmoor
