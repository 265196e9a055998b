/*
 * Runs the command line's --animate option and checks what it writes: byte for byte against
 * MakeAnimatedAvatar called in this process with matching settings, by giflib playback for frame
 * counts and delays, and against the still avatar where nothing animated is made. Byte limits,
 * batches with --out-dir and the still avatar's refusals are checked through exit codes, the exact
 * stderr text and which files exist afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"
#include "tests/support/GiflibAnimation.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::OwnFixturePath;
using test::RunCli;

// Turns the expected bytes into a string, so EXPECT_EQ can compare them with test::FileContents of
// the written file.
std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// One source, the options appended after --animate, and the TAnimationSettings those options
// should amount to; the first case pairs no options with default-constructed settings.
struct AnimateCase {
    std::filesystem::path Source;
    std::vector<std::string> Options;
    TAnimationSettings Settings;
};

// --animate writes what the animated road makes in this process with the same settings,
// for GIF and WebP sources, every filter and both colour rules.
TEST(AnimateCommand, WritesWhatTheAnimatedRoadMakes) {
    // Held for the whole test, so the in-process MakeAnimatedAvatar below runs inside the same
    // scope as every case.
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const AnimateCase cases[] = {
        {OwnFixturePath("anim-keep.gif"), {}, {}},
        {FixturePath("wuffs/animated-red-blue.gif"),
         {"--max", "32x40", "--filter", "smooth", "--quality", "60"},
         {32, 40, TShrinkFilter::Smooth, 60, std::nullopt}},
        {FixturePath("formats/animated.webp"),
         {"--max=20x20"},
         {20, 20, TShrinkFilter::Bilinear, 100, std::nullopt}},
    };
    for (const AnimateCase& c : cases) {
        SCOPED_TRACE(c.Source.string());
        // Every case writes to the same animated.gif; each run replaces it before the comparison,
        // so no case sees the previous one's output.
        std::vector<std::string> arguments{"avatar", c.Source.string(),
                                           dir.File("animated.gif").string(), "--animate"};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        const test::CliResult result = RunCli(arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        // The in-process result with the settings the options should give; an identical file shows
        // the command adds nothing of its own.
        const std::optional<TFittedAnimation> expected =
            MakeAnimatedAvatar(c.Source.string(), c.Settings);
        ASSERT_TRUE(expected);
        EXPECT_EQ(test::FileContents(dir.File("animated.gif")), Bytes(expected->Bytes));
        // A byte match alone would also hold if both sides fell back to a still picture; more than
        // one played picture shows the output really animates.
        EXPECT_GT(test::GiflibPlay(dir.File("animated.gif")).Pictures.size(), 1u);
    }
}

// A source without an animation, and a JPEG avatar, are the usual still avatar.
TEST(AnimateCommand, StillSourcesAndJpegAvatarsStayStill) {
    const test::TempDir dir;
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {FixturePath("wuffs/hat.gif"), ".gif"},
        {FixturePath("formats/lossy.webp"), ".gif"},
        {OwnFixturePath("anim-keep.gif"), ".jpg"},
    };
    // For each pair, a run with --animate must write the same bytes as one without: hat.gif and
    // lossy.webp carry no animation, and a .jpg output stays still even for the animated
    // anim-keep.gif.
    for (const auto& [source, extension] : cases) {
        SCOPED_TRACE(source.string() + extension);
        const std::string still = dir.File(std::string("still") + extension).string();
        const std::string animated = dir.File(std::string("animated") + extension).string();
        ASSERT_EQ(RunCli({"avatar", source.string(), still}).ExitCode, 0);
        ASSERT_EQ(RunCli({"avatar", source.string(), animated, "--animate"}).ExitCode, 0);
        EXPECT_EQ(test::FileContents(animated), test::FileContents(still));
    }
}

// Within a byte limit the command says what it gave up and keeps the whole time; a limit
// nothing meets fails and writes nothing.
TEST(AnimateCommand, AByteLimitSaysWhatItGaveUpOrWritesNothing) {
    const test::TempDir dir;
    const std::string source = FixturePath("wuffs/gifplayer-muybridge.gif").string();
    const std::string limited = dir.File("limited.gif").string();
    // 20000 bytes is a limit the muybridge animation can meet only by giving something up, so
    // stderr must begin with the message naming what was kept.
    const test::CliResult fitted =
        RunCli({"avatar", source, limited, "--animate", "--max-bytes", "20000"});
    ASSERT_EQ(fitted.ExitCode, 0) << fitted.Err;
    EXPECT_EQ(fitted.Err.rfind("pixmoor-cli: to fit in 20000 bytes the animation keeps ", 0), 0u)
        << fitted.Err;
    EXPECT_LE(std::filesystem::file_size(limited), 20000u);
    const test::GiflibPlayback played = test::GiflibPlay(limited);
    const test::GiflibPlayback original = test::GiflibPlay(source);
    // Whatever frames the limit dropped, the summed delays equal the source's, so the animation
    // still plays for the same total time.
    EXPECT_EQ(std::accumulate(played.Delays.begin(), played.Delays.end(), 0),
              std::accumulate(original.Delays.begin(), original.Delays.end(), 0));

    const std::string tiny = dir.File("tiny.gif").string();
    // No animation fits in 60 bytes: the run must fail with exit code 1 and report the smallest
    // size it reached.
    const test::CliResult refused =
        RunCli({"avatar", source, tiny, "--animate", "--max-bytes", "60"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Err.rfind("pixmoor-cli: The animation does not fit in 60 bytes: the smallest "
                                "file came to ",
                                0),
              0u)
        << refused.Err;
    // The refused run leaves no partial tiny.gif behind.
    EXPECT_FALSE(std::filesystem::exists(tiny));
}

// A batch keeps every source's animation, and makes still avatars of still sources.
TEST(AnimateCommand, ABatchKeepsTheAnimations) {
    const test::TempDir dir;
    const std::string out = dir.File("out").string();
    const test::CliResult batch = RunCli({"avatar", OwnFixturePath("anim-previous.gif").string(),
                                          FixturePath("wuffs/hat.gif").string(),
                                          FixturePath("formats/animated.webp").string(),
                                          "--out-dir", out, "--format", "gif", "--animate"});
    ASSERT_EQ(batch.ExitCode, 0) << batch.Err;
    const std::filesystem::path folder(out);
    // The batch output takes the source's name with the --format extension, and anim-previous.gif
    // keeps every picture of its source.
    EXPECT_EQ(test::GiflibPlay(folder / "anim-previous.gif").Pictures.size(),
              test::GiflibPlay(OwnFixturePath("anim-previous.gif")).Pictures.size());
    // The WebP animation becomes animated.gif with its two pictures.
    EXPECT_EQ(test::GiflibPlay(folder / "animated.gif").Pictures.size(), 2u);
    // A plain single-file run makes the reference still avatar; the batch's hat.gif must match it
    // byte for byte.
    ASSERT_EQ(
        RunCli({"avatar", FixturePath("wuffs/hat.gif").string(), dir.File("hat.gif").string()})
            .ExitCode,
        0);
    EXPECT_EQ(test::FileContents(folder / "hat.gif"), test::FileContents(dir.File("hat.gif")));
}

// In a batch, what a byte limit gave up is a line that names its source, as the batch's
// failures and warnings are.
TEST(AnimateCommand, ABatchNamesTheSourceOfWhatALimitGaveUp) {
    const test::TempDir dir;
    const std::string source = FixturePath("wuffs/gifplayer-muybridge.gif").string();
    const test::CliResult batch = RunCli({"avatar", source, "--out-dir", dir.File("out").string(),
                                          "--format", "gif", "--animate", "--max-bytes", "20000"});
    ASSERT_EQ(batch.ExitCode, 0) << batch.Err;
    // In a batch the limit message is prefixed by the source path, unlike the single-file message
    // tested above.
    EXPECT_EQ(batch.Err.rfind("pixmoor-cli: " + source +
                                  ": to fit in 20000 bytes the animation "
                                  "keeps ",
                              0),
              0u)
        << batch.Err;
    // Exactly one newline: the limit message is the only line the batch writes to stderr.
    EXPECT_EQ(std::count(batch.Err.begin(), batch.Err.end(), '\n'), 1);
}

// What refuses a still avatar refuses an animated one too, before anything is written:
// the source named as the output (which stays as it was), a logical screen beyond
// --max-pixels, and a screen that fits to no pixels within the limits.
TEST(AnimateCommand, TheStillAvatarsRefusalsStopAnAnimation) {
    const test::TempDir dir;
    const std::filesystem::path own = dir.File("own.gif");
    std::filesystem::copy_file(OwnFixturePath("anim-keep.gif"), own);
    const std::filesystem::path thin = dir.File("thin.gif");
    const test::AnimationFrame dot{0, 0, 1, 1, {1}, 1, std::nullopt};
    // Two one-pixel frames on a 1 x 60000 logical screen: fitting that height into 102 rows scales
    // the width to 0, so the third case is refused.
    test::WriteGiflibAnimation(thin, 1, 60000, {0x000000, 0xFFFFFF}, {dot, dot});
    const std::string written = dir.File("written.gif").string();
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Error;
    };
    // Each case is run with --animate appended; the expected text is the whole of stderr after the
    // "pixmoor-cli: " prefix.
    const TCase cases[] = {
        {{own.string(), own.string()},
         "\"" + own.string() + "\" is the source itself; choose another name for the output"},
        {{FixturePath("wuffs/muybridge.gif").string(), written, "--max-pixels", "100"},
         "A 30 x 20 picture has more pixels than the 100 allowed"},
        {{thin.string(), written},
         "A 1 x 60000 picture cannot become an avatar within these limits: it would be 0 x 102 "
         "pixels"},
    };
    // Captured before any run, so after every case the test can show that naming the source as the
    // output left it unchanged.
    const std::string ownBefore = test::FileContents(own);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Error);
        std::vector<std::string> arguments{"avatar"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        arguments.push_back("--animate");
        const test::CliResult result = RunCli(arguments);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, "pixmoor-cli: " + c.Error + "\n");
        // Each refusal happens before writing, so written.gif never exists, whichever case ran
        // last.
        EXPECT_FALSE(std::filesystem::exists(written));
    }
    EXPECT_EQ(test::FileContents(own), ownBefore);
}

}  // namespace
}  // namespace pixmoor
