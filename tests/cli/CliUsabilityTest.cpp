// pixmoor-cli as people expect a command-line tool to behave: versions and help, options
// in both spellings, names in words, warnings for damage it works around, and the same
// clear refusals from every command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::RunCli;

// Each command's --help must succeed and print only to stdout. Its text must begin with a usage
// line that names that command followed by a space.
TEST(CliUsability, VersionAndHelpForOneCommand) {
    const test::CliResult version = RunCli({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "pixmoor-cli 1.0.0.8\n");
    for (const char* command : {"decode", "info", "resize", "avatar", "copy", "gif"}) {
        const test::CliResult help = RunCli({command, "--help"});
        EXPECT_EQ(help.ExitCode, 0) << command;
        EXPECT_TRUE(help.Out.starts_with(std::string("usage: pixmoor-cli ") + command + " "))
            << help.Out;
        EXPECT_EQ(help.Err, "");
    }
}

// --name=value and the names people type choose what --name value and the library's names
// choose.
// The help fits a terminal of 80 columns, the avatar, which most people come for, first;
// a line breaks only between words and never inside a bracketed option.
TEST(CliUsability, HelpFitsEightyColumnsWithTheAvatarFirst) {
    const test::CliResult help = RunCli({"--help"});
    // The command list is taken to start at the first blank line after "usage:", and its entries
    // are indented by two spaces. Skipping 4 characters (two newlines and two spaces) lands on the
    // first command name, which must be avatar.
    const std::size_t commandsStart = help.Out.find("\n\n  ", help.Out.find("usage:"));
    EXPECT_EQ(help.Out.substr(commandsStart + 4, 7), "avatar ") << help.Out;
    // frames is checked here even though the loop above leaves it out. For --help the text already
    // captured is reused instead of running the program again.
    for (const char* arguments : {"--help", "avatar", "resize", "gif", "frames"}) {
        const std::string text =
            arguments == std::string("--help") ? help.Out : RunCli({arguments, "--help"}).Out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80u) << line;
            // If the brackets on every line balance, no bracketed option was split across a line
            // break.
            EXPECT_EQ(std::count(line.begin(), line.end(), '['),
                      std::count(line.begin(), line.end(), ']'))
                << line;
        }
    }
}

TEST(CliUsability, OptionsInEitherSpellingAndNamesInWords) {
    const test::TempDir folder;
    const std::string source = FixturePath("wuffs/hat.bmp").string();
    // Each pair gives the same settings in two spellings. One uses words with --name=value, the
    // other uses library enum names with separate values. Examples are jjn for dkJarvisJudiceNinke
    // and bw for rkBlackWhite.
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> library;
    } cases[] = {
        {{"--reduction=octree", "--dither=floyd-steinberg", "--coding=rle"},
         {"--reduction", "rkOctree", "--dither", "dkFloydSteinberg", "--coding", "rle"}},
        {{"--reduction", "gray", "--dither", "jjn", "--tidy=29"},
         {"--reduction", "rkGrayRamp", "--dither", "dkJarvisJudiceNinke", "--tidy", "29"}},
        {{"--reduction=bw", "--dither=stevenson-arce", "--depth=4"},
         {"--reduction", "rkBlackWhite", "--dither", "dkStevensonArce", "--depth", "4"}},
    };
    for (const auto& c : cases) {
        // The two spellings write to different names so that both files exist for the byte-by-byte
        // comparison. Every case writes over the files of the case before.
        std::vector<std::string> words{"gif", source, folder.File("words.gif").string()};
        words.insert(words.end(), c.words.begin(), c.words.end());
        std::vector<std::string> library{"gif", source, folder.File("library.gif").string()};
        library.insert(library.end(), c.library.begin(), c.library.end());
        ASSERT_EQ(RunCli(words).ExitCode, 0) << c.words[0];
        ASSERT_EQ(RunCli(library).ExitCode, 0) << c.library[0];
        EXPECT_EQ(test::FileContents(folder.File("words.gif")),
                  test::FileContents(folder.File("library.gif")))
            << c.words[0];
    }
    // avatar takes its bounds as WIDTHxHEIGHT and its quality after "=". Only success is checked,
    // and stderr is shown if the run fails.
    const test::CliResult avatar =
        RunCli({"avatar", source, folder.File("a.jpg").string(), "--max=40x50", "--quality=80"});
    EXPECT_EQ(avatar.ExitCode, 0) << avatar.Err;
}

// Plain info output names formats and pixel formats in words, while --json keeps the short codes.
// Each case looks for one substring in each mode. For the looping GIF that is the indented "-
// looping" line in plain text and the extension's class name in JSON.
TEST(CliUsability, InfoSpeaksInWordsAndJsonKeepsShortNames) {
    const struct {
        std::string file;
        const char* plain;
        const char* json;
    } cases[] = {
        {FixturePath("metafiles/shapes.wmf").string(), "format: Windows metafile (WMF)\n",
         "\"format\":\"WMF\""},
        {FixturePath("metafiles/shapes.emf").string(), "format: Enhanced metafile (EMF)\n",
         "\"format\":\"EMF\""},
        {test::OwnFixturePath("icon-4bit.ico").string(), "format: Windows icon (ICO)\n",
         "\"format\":\"ICO\""},
        {FixturePath("wuffs/hat.bmp").string(), "pixelFormat: 24-bit\n",
         "\"pixelFormat\":\"pf24bit\""},
        {FixturePath("wuffs/animated-red-blue.gif").string(), "      - looping\n",
         "\"TGIFAppExtNSLoop\""},
    };
    for (const auto& c : cases) {
        const test::CliResult plain = RunCli({"info", c.file});
        EXPECT_NE(plain.Out.find(c.plain), std::string::npos) << plain.Out;
        const test::CliResult json = RunCli({"info", c.file, "--json"});
        EXPECT_NE(json.Out.find(c.json), std::string::npos) << json.Out;
    }
}

// Every command that reads a source refuses the same things with the same words and
// writes nothing.
TEST(CliUsability, EveryCommandRefusesTheSameSourcesAlike) {
    const test::TempDir folder;
    // picture.tiff is never created. The refusal therefore has to come from the extension alone,
    // before any attempt to open the file. The message shows the extension in upper case.
    const std::string tiff = folder.File("picture.tiff").string();
    // no-frames.gif parses but holds 0 x 0 pixels, which leads to the second, different refusal.
    const std::string empty = FixturePath("wuffs/artificial-gif/no-frames.gif").string();
    const std::string unsupported =
        "pixmoor-cli: Unsupported source file type \".TIFF\": pixmoor-cli reads .bmp, .ico, "
        ".wmf, .emf, .jpg, .jpeg, .gif, .png, .webp, .avif, .heic and .heif\n";
    const std::string noPixels =
        "pixmoor-cli: \"" + empty + "\" holds no picture to convert (0 x 0 pixels)\n";
    const std::string out = folder.File("out").string();
    const std::vector<std::vector<std::string>> commands{{"decode", "SRC", out + ".bmp"},
                                                         {"resize", "SRC", out + ".bmp"},
                                                         {"avatar", "SRC", out + ".jpg"},
                                                         {"gif", "SRC", out + ".gif"}};
    // Each command is taken by value so that its source slot can be replaced for each run without
    // changing commands.
    for (std::vector<std::string> command : commands) {
        SCOPED_TRACE(command[0]);
        command[1] = tiff;
        const test::CliResult refused = RunCli(command);
        EXPECT_EQ(refused.ExitCode, 1);
        EXPECT_EQ(refused.Err, unsupported);
        command[1] = empty;
        const test::CliResult nothing = RunCli(command);
        EXPECT_EQ(nothing.ExitCode, 1);
        EXPECT_EQ(nothing.Err, noPixels);
    }
    // info refuses a TIFF with exactly the same words as the converting commands.
    EXPECT_EQ(RunCli({"info", tiff}).Err, unsupported);
    // The folder never gained picture.tiff, so an empty folder proves that no command created its
    // output.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Damage the decoders work around still converts, with a warning as djpeg gives one;
// what they cannot decode is explained beside the library's code.
// No command writes over its own source, however the output names it; in a batch only
// that source fails and the others go on.
TEST(CliUsability, NoCommandOverwritesItsSource) {
    // The output names the source in several ways: the same path, a path through ".", a hard link
    // and a symbolic link. The hard link is a different path to the same file, so the check cannot
    // rest on comparing path strings alone.
    const test::TempDir dir;
    const std::filesystem::path photo = dir.File("photo.jpeg");
    const std::filesystem::path animation = dir.File("anim.gif");
    std::filesystem::copy_file(FixturePath("wuffs/hat.jpeg"), photo);
    std::filesystem::copy_file(FixturePath("wuffs/muybridge.gif"), animation);
    std::filesystem::create_hard_link(photo, dir.File("hard.jpeg"));
    std::filesystem::create_symlink(photo, dir.File("soft.jpg"));
    const std::string photoBefore = test::FileContents(photo);
    const std::string relative = (dir.Path() / "." / "photo.jpeg").string();
    const std::vector<std::vector<std::string>> runs{
        {"avatar", photo.string(), photo.string()},
        {"avatar", photo.string(), relative},
        {"avatar", photo.string(), dir.File("hard.jpeg").string()},
        {"avatar", photo.string(), dir.File("soft.jpg").string()},
        {"decode", photo.string(), relative},
        {"resize", photo.string(), photo.string()},
        {"gif", animation.string(), animation.string()},
        {"copy", animation.string(), animation.string()},
    };
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run[0] + " " + run[2]);
        const test::CliResult result = RunCli(run);
        EXPECT_EQ(result.ExitCode, 1);
        // The message quotes the output name exactly as it was given, not the resolved source
        // path.
        EXPECT_EQ(result.Err, "pixmoor-cli: \"" + run[2] +
                                  "\" is the source itself; choose another name for the output\n");
    }
    EXPECT_EQ(test::FileContents(photo), photoBefore);

    const std::string animationBefore = test::FileContents(animation);
    // With --out-dir set to the sources' own folder and --format gif, anim.gif would be written
    // back onto anim.gif, while photo.jpeg goes to the new photo.gif. The batch exits 1, the
    // failing source's error line begins with its path, and the other source is still converted.
    const test::CliResult batch = RunCli({"avatar", animation.string(), photo.string(), "--out-dir",
                                          dir.Path().string(), "--format", "gif"});
    EXPECT_EQ(batch.ExitCode, 1);
    EXPECT_NE(batch.Err.find(animation.string() + ": \""), std::string::npos) << batch.Err;
    EXPECT_EQ(test::FileContents(animation), animationBefore);
    EXPECT_TRUE(std::filesystem::exists(dir.File("photo.gif"))) << "the other source went on";
}

// Truncated JPEG and GIF files still decode and resize with exit code 0. Each run puts exactly one
// warning line on stderr. Both commands reuse out.bmp.
TEST(CliUsability, WarningsForDamageAndExplainedJpegErrors) {
    const test::TempDir folder;
    const struct {
        std::string source;
        const char* warning;
    } cases[] = {
        {FixturePath("wuffs/peacock.default.truncated.jpeg").string(),
         "pixmoor-cli: warning: Premature end of JPEG file\n"},
        {FixturePath("wuffs/hippopotamus.interlaced.truncated.gif").string(),
         "pixmoor-cli: warning: Premature end of data\n"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"decode", "resize"}) {
            const test::CliResult run =
                RunCli({command, c.source, folder.File("out.bmp").string()});
            EXPECT_EQ(run.ExitCode, 0) << command;
            EXPECT_EQ(run.Err, c.warning) << command;
        }
    }
    // The content starts like a bitmap, but the .jpg name still sends it to the JPEG decoder. That
    // decoder's error number and message are passed through.
    std::ofstream(folder.File("fake.jpg"), std::ios::binary) << "BM this is no JPEG";
    const test::CliResult fake =
        RunCli({"avatar", folder.File("fake.jpg").string(), folder.File("a.jpg").string()});
    EXPECT_EQ(fake.ExitCode, 1);
    EXPECT_EQ(fake.Err, "pixmoor-cli: JPEG error #53: Not a JPEG file\n");
}

// -- ends the options: what follows is a file even when it starts with --. A file name
// holding a line break is printed escaped, so that the message stays one line.
TEST(CliUsability, DoubleDashEndsTheOptionsAndNamesStayOnOneLine) {
    const test::TempDir folder;
    const std::string out = folder.File("out.bmp").string();
    // Without --, "--odd.bmp" is read as an option, so it is a usage error with exit 2.
    const test::CliResult option = RunCli({"decode", "--odd.bmp", out});
    EXPECT_EQ(option.ExitCode, 2);
    EXPECT_TRUE(option.Err.starts_with("pixmoor-cli: unknown option --odd.bmp\n")) << option.Err;
    // After --, the same word is taken as a source path. The file does not exist, so opening it
    // fails with exit 1, which shows it was treated as a file.
    const test::CliResult file = RunCli({"decode", "--", "--odd.bmp", out});
    EXPECT_EQ(file.ExitCode, 1);
    EXPECT_TRUE(file.Err.starts_with("pixmoor-cli: Cannot open file \"--odd.bmp\". ")) << file.Err;

    // The file name contains a real newline and the file does not exist. The message must show the
    // newline as a backslash followed by n, so only the final newline remains.
    const std::string broken = folder.File("two\nlines.bmp").string();
    const test::CliResult escaped = RunCli({"decode", broken, out});
    EXPECT_EQ(escaped.ExitCode, 1);
    EXPECT_TRUE(escaped.Err.starts_with("pixmoor-cli: Cannot open file \"" +
                                        folder.File("two\\nlines.bmp").string() + "\". "))
        << escaped.Err;
    EXPECT_EQ(std::count(escaped.Err.begin(), escaped.Err.end(), '\n'), 1);
}

// Every command that reads a picture takes the pixel budget; a picture over it is refused
// with its size, one within it converts as ever.
TEST(CliUsability, MaxPixelsSetsThePixelBudget) {
    const test::TempDir folder;
    // hat.bmp is 90 x 112 = 10,080 pixels, which is over a budget of 100 and within 1,000,000.
    // Only the start and end of the refusal message are fixed.
    const std::string hat = FixturePath("wuffs/hat.bmp").string();
    const std::string out = folder.File("out.bmp").string();
    const test::CliResult refused = RunCli({"decode", hat, out, "--max-pixels", "100"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.starts_with("pixmoor-cli: A ")) << refused.Err;
    EXPECT_TRUE(refused.Err.ends_with(" picture has more pixels than the 100 allowed\n"))
        << refused.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(RunCli({"info", hat, "--max-pixels=100"}).ExitCode, 1);
    // A budget of 0 is rejected as a usage error with exit 2, not treated as no limit.
    EXPECT_EQ(RunCli({"decode", hat, out, "--max-pixels", "0"}).ExitCode, 2);
    const test::CliResult within = RunCli({"decode", hat, out, "--max-pixels", "1000000"});
    EXPECT_EQ(within.ExitCode, 0) << within.Err;
    EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace pixmoor
