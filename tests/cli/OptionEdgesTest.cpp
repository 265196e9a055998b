// The edges of the option words: the ends of each range, a value option with nothing
// after it, and options given twice, of which the last counts, as in most tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/PictureFormats.h"
#include "platform/Picture.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::RunCli;

// One run: the command, the name of the file it writes, and the options after SRC and OUT.
struct HatRun {
    const char* Command;
    const char* Output;
    std::vector<std::string> Options;
};

test::CliResult RunOnHat(const HatRun& run, const test::TempDir& folder) {
    std::vector<std::string> words{run.Command, test::FixturePath("wuffs/hat.bmp").string(),
                                   folder.File(run.Output).string()};
    words.insert(words.end(), run.Options.begin(), run.Options.end());
    return RunCli(words);
}

std::string Describe(const HatRun& run) {
    std::string text = run.Command;
    for (const std::string& option : run.Options) {
        text += " " + option;
    }
    return text;
}

// What the options allow writes a picture of the size they ask for: the 90 x 112 hat
// fitted into --max (102 x 102 without it) for avatars and resizing, as it is for gif.
TEST(CliOptionEdges, EachEndOfARangeAndTheLastOfRepeatsAreTaken) {
    const PictureFormatsScope formats;
    const test::TempDir folder;
    struct Case {
        HatRun Words;
        int Width;
        int Height;
    };
    const Case cases[] = {
        {{"avatar", "low.jpg", {"--quality", "1"}}, 82, 102},
        {{"avatar", "high.jpg", {"--quality", "100"}}, 82, 102},
        {{"gif", "depth1.gif", {"--depth", "1", "--reduction", "octree"}}, 90, 112},
        {{"gif", "depth8.gif", {"--depth", "8", "--reduction", "octree"}}, 90, 112},
        {{"gif", "tidy0.gif", {"--tidy", "0"}}, 90, 112},
        {{"gif", "tidy31.gif", {"--tidy", "31"}}, 90, 112},
        {{"resize", "small.bmp", {"--max", "1x1"}}, 1, 1},
        {{"resize", "large.bmp", {"--max", "150x150"}}, 90, 112},
        {{"resize", "twice.bmp", {"--max", "40x40", "--max", "20x20"}}, 16, 20},
        {{"avatar",
          "twice.jpg",
          {"--max=40x40", "--max", "20x20", "--quality", "0", "--quality=50"}},
         16,
         20},
        {{"gif", "twice.gif", {"--depth", "9", "--depth", "1", "--tidy", "32", "--tidy", "0"}},
         90,
         112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.Words));
        const test::CliResult run = RunOnHat(c.Words, folder);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        if (run.ExitCode != 0) {
            continue;
        }
        TPicture written;
        written.LoadFromFile(folder.File(c.Words.Output).string());
        EXPECT_EQ(written.Width(), c.Width);
        EXPECT_EQ(written.Height(), c.Height);
    }
}

// What they refuse is wrong usage, said on the first line, and nothing is written.
TEST(CliOptionEdges, AMissingValueAndOneBeyondARangeAreUsageErrors) {
    const test::TempDir folder;
    struct Case {
        HatRun Words;
        const char* Message;
    };
    const Case cases[] = {
        {{"avatar", "a.jpg", {"--quality"}}, "option --quality needs a value"},
        {{"gif", "a.gif", {"--depth", "2", "--tidy"}}, "option --tidy needs a value"},
        {{"resize", "a.bmp", {"--max"}}, "option --max needs a value"},
        {{"gif", "a.gif", {"--depth", "0"}}, "--depth needs a whole number from 1 to 8"},
        {{"gif", "a.gif", {"--tidy", "-1"}}, "--tidy needs a whole number from 0 to 31"},
        {{"gif", "a.gif", {"--depth", "1", "--depth", "9"}},
         "--depth needs a whole number from 1 to 8"},
        {{"avatar", "a.jpg", {"--quality", "50", "--quality", "0"}},
         "--quality needs a whole number from 1 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.Words));
        const test::CliResult run = RunOnHat(c.Words, folder);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), std::string("pixmoor-cli: ") + c.Message);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace pixmoor
