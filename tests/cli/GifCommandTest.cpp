#include <gtest/gtest.h>

#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"
#include "tests/support/GiflibAnimation.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::RunCli;

// The settings reach the import: the octree palette of depth 3 holds at most 8 colours and
// the transparent bottom-left colour adds one entry, a table written as 16.
TEST(CliGif, ImportsWithTheGivenSettingsAndTidies) {
    const test::TempDir folder;
    const std::string target = folder.File("hat.gif").string();
    const test::CliResult run =
        RunCli({"gif", FixturePath("wuffs/hat.bmp").string(), target, "--reduction", "rkOctree",
                "--dither", "dkStucki", "--depth", "3", "--coding", "rle", "--tidy", "29",
                "--transparent"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    TGIFImage document;
    document.LoadFromFile(target);
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    const TGIFSubImage& frame = document.Frames().ItemAt(0);
    EXPECT_LE(frame.LocalColors().Count(), 16);
    ASSERT_TRUE(frame.HasTransparency());
    EXPECT_EQ(document.LogicalWidth(), 90);
    EXPECT_EQ(document.LogicalHeight(), 112);

    const test::CliResult plain = RunCli({"gif", FixturePath("wuffs/hat.bmp").string(), target});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    document.LoadFromFile(target);
    EXPECT_EQ(document.Frames().ItemAt(0).LocalColors().Count(), 256) << "cube, untidied";
    EXPECT_FALSE(document.Frames().ItemAt(0).HasTransparency());
}

TEST(CliGif, WrongSettingsAreUsageErrorsAndFailuresExitOne) {
    const test::TempDir folder;
    const std::string source = FixturePath("wuffs/hat.bmp").string();
    const std::string target = folder.File("out.gif").string();
    struct Case {
        std::vector<std::string> Options;
        int ExitCode;
        const char* Message;
    };
    for (const Case& c :
         {Case{{"--reduction", "oct"}, 2, "unknown reduction \"oct\"; use one of none (rkNone), "},
          Case{{"--dither", "dkFloyd"}, 2, "unknown dither \"dkFloyd\""},
          Case{{"--depth", "9"}, 2, "--depth needs a whole number from 1 to 8"},
          Case{{"--tidy", "32"}, 2, "--tidy needs a whole number from 0 to 31"},
          Case{{"--transparent=yes"}, 2, "option --transparent takes no value"},
          Case{{"--reduction", "rkNone"}, 1, "Color table overflow"},
          // Nothing here can give the reduction a palette.
          Case{{"--reduction", "rkGivenPalette"}, 2, "unknown reduction \"rkGivenPalette\""}}) {
        std::vector<std::string> arguments{"gif", source, target};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        const test::CliResult run = RunCli(arguments);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
}

// The GIF settings say nothing of alpha: a source with alpha is drawn on white, so the
// colours its clear pixels happen to hold never show (giflib composes what it wrote).
TEST(GifCommand, ASourceWithAlphaIsDrawnOnWhite) {
    const test::TempDir dir;
    const std::filesystem::path target = dir.File("logo.gif");
    const std::string source = test::OwnFixturePath("alpha-garbage-24x24.png").string();
    ASSERT_EQ(RunCli({"gif", source, target.string()}).ExitCode, 0);
    const std::vector<std::vector<std::uint32_t>> shown = test::GiflibComposition(target);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 24u * 24u);
    // The fixture's clear pixels: farther than 9 pixels from the centre (11.5, 11.5).
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            if ((x - 11.5) * (x - 11.5) + (y - 11.5) * (y - 11.5) >= 81) {
                EXPECT_EQ(shown[0][static_cast<std::size_t>(y * 24 + x)], 0xFFFFFFu)
                    << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace pixmoor
