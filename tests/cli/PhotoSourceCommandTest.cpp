// The newer source types and photo orientation through pixmoor-cli: every command that
// loads a source takes them, turns photos upright, and keeps them as stored with
// --no-auto-orient.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Bitmap.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::RunCli;

std::string Photo(const std::string& name) {
    return FixturePath("formats/" + name).string();
}

// Orientation-6.jpg and rotated.avif are stored 32 x 48 and decode to 48 x 32 upright, but stay 32
// x 48 with --no-auto-orient; the PNG, the animated WebP and the HEIC are already 48 x 32.
TEST(PhotoSourceCommand, DecodesNewTypesUprightUnlessAsked) {
    const test::TempDir folder;
    // Every case writes the same out.bmp, and each check reads it straight after its own run.
    const std::string out = folder.File("out.bmp").string();
    const struct {
        std::string source;
        std::vector<std::string> options;
        int width;
        int height;
    } cases[] = {
        {Photo("orientation-6.jpg"), {}, 48, 32},
        {Photo("orientation-6.jpg"), {"--no-auto-orient"}, 32, 48},
        {Photo("rotated.avif"), {}, 48, 32},
        {Photo("rotated.avif"), {"--no-auto-orient"}, 32, 48},
        {Photo("upright.png"), {}, 48, 32},
        {Photo("animated.webp"), {}, 48, 32},
        {Photo("photo.heic"), {}, 48, 32},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command{"decode", c.source, out};
        command.insert(command.end(), c.options.begin(), c.options.end());
        // The trace names the source and only the first option, the one option any case gives.
        SCOPED_TRACE(c.source + (c.options.empty() ? "" : " " + c.options[0]));
        const test::CliResult result = RunCli(command);
        // The assertion stops the test at the first failing decode, so a stale out.bmp from an
        // earlier case is never measured.
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        TBitmap decoded;
        decoded.LoadFromFile(out);
        EXPECT_EQ(decoded.Width(), c.width);
        EXPECT_EQ(decoded.Height(), c.height);
    }
    // These runs check only that each loading command accepts --no-auto-orient: gif writes a.gif,
    // resize a.bmp, and avatar a.jpg.
    for (const char* command : {"resize", "avatar", "gif"}) {
        const std::string destination =
            folder.File(std::string("a.") + (command == std::string("gif") ? "gif" : "bmp"))
                .string();
        std::vector<std::string> words{
            command, Photo("orientation-6.jpg"),
            command == std::string("avatar") ? folder.File("a.jpg").string() : destination,
            "--no-auto-orient"};
        EXPECT_EQ(RunCli(words).ExitCode, 0) << command << " takes --no-auto-orient";
    }
}

TEST(PhotoSourceCommand, DamagedFilesAreRefusedInWords) {
    const test::TempDir folder;
    const std::string cut = folder.File("cut.png").string();
    const std::string whole = test::FileContents(Photo("upright.png"));
    // The cut file keeps the first half of upright.png's bytes, rounded down.
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    const test::CliResult result = RunCli({"decode", cut, folder.File("out.bmp").string()});
    EXPECT_EQ(result.ExitCode, 1);
    // Only the prefix is fixed, so any reason after it passes.
    EXPECT_TRUE(result.Err.starts_with("pixmoor-cli: PNG image is not valid: ")) << result.Err;
}

}  // namespace
}  // namespace pixmoor
