#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::RunCli;

// What the wizard writes for this source, limits, quality and Transparent box.
std::string WizardBytes(const std::string& source, int width, int height, int quality,
                        bool transparent, const std::filesystem::path& file) {
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar = ConvertSource(source, width, height, silent);
    avatar->SetTransparent(transparent);
    SaveAvatarFile(*avatar, file.string(), quality);
    return test::FileContents(file);
}

struct AvatarCase {
    const char* source;
    const char* destination;
    std::vector<std::string> options;
    int width, height, quality;
    bool transparent;
};

// The command writes exactly what the wizard saves with the same settings; a transparent
// GIF source makes the avatar transparent as it checks the wizard's box.
TEST(AvatarCommand, WritesWhatTheWizardSaves) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const AvatarCase cases[] = {
        {"wuffs/hat.jpeg", "a.jpg", {}, 102, 102, 100, false},
        {"wuffs/hat.jpeg", "b.JPEG", {"--quality", "10", "--max", "40x150"}, 40, 150, 10, false},
        {"wuffs/hat.bmp", "c.gif", {}, 102, 102, 100, false},
        {"wuffs/hat.bmp", "d.gif", {"--quality", "75", "--transparent"}, 102, 102, 75, true},
        {"wuffs/hat.gif", "e.gif", {"--quality", "76"}, 102, 102, 76, false},
        {"wuffs/artificial-gif/transparent-index.gif", "f.gif", {}, 102, 102, 100, true},
        {"metafiles/shapes.emf", "g.jpg", {"--max", "150x150"}, 150, 150, 100, false},
    };
    for (const AvatarCase& c : cases) {
        SCOPED_TRACE(c.destination);
        const std::string source = FixturePath(c.source).string();
        std::vector<std::string> arguments{"avatar", source, dir.File(c.destination).string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const test::CliResult result = RunCli(arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        const std::filesystem::path wizard =
            dir.File("wizard" + std::filesystem::path(c.destination).extension().string());
        const std::string expected =
            WizardBytes(source, c.width, c.height, c.quality, c.transparent, wizard);
        EXPECT_EQ(test::FileContents(dir.File(c.destination)), expected);
    }
}

TEST(AvatarCommand, RefusesWhatTheWizardRefusesAndWritesNothing) {
    const test::TempDir dir;
    const std::string hat = FixturePath("wuffs/hat.bmp").string();
    const test::CliResult png = RunCli({"avatar", hat, dir.File("kitten.png").string()});
    EXPECT_EQ(png.ExitCode, 1);
    EXPECT_EQ(png.Err, "pixmoor-cli: \".PNG\" Is not a supported file type\n");
    const test::CliResult none = RunCli({"avatar", hat, dir.File("avatar").string()});
    EXPECT_EQ(none.Err, "pixmoor-cli: \"\" Is not a supported file type\n");
    EXPECT_EQ(
        RunCli({"avatar", dir.File("missing.bmp").string(), dir.File("a.jpg").string()}).ExitCode,
        1);
    EXPECT_EQ(
        RunCli({"avatar", dir.File("hat.tiff").string(), dir.File("a.jpg").string()}).ExitCode, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    for (const char* quality : {"0", "101", "high", "50.5"}) {
        EXPECT_EQ(
            RunCli({"avatar", hat, dir.File("a.jpg").string(), "--quality", quality}).ExitCode, 2)
            << quality;
    }
    EXPECT_EQ(RunCli({"avatar", hat, dir.File("a.jpg").string(), "--max", "0x10"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"avatar", hat}).ExitCode, 2);
}

}  // namespace
}  // namespace pixmoor
