#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/PictureFormats.h"
#include "platform/StringConvert.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SyntheticJpeg.h"
#include "tests/support/SyntheticPng.h"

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

// The byte limit and the smooth filter write what the same road writes in this process.
TEST(AvatarCommand, AByteLimitAndTheSmoothFilter) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const std::string source = FixturePath("wuffs/harvesters.jpeg").string();
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> bilinear = ConvertSource(source, 102, 102, silent);
    const std::unique_ptr<TBitmap> smooth =
        ConvertSource(source, 102, 102, silent, TShrinkFilter::Smooth);

    ASSERT_EQ(
        RunCli({"avatar", source, dir.File("limited.jpg").string(), "--max-bytes=2500"}).ExitCode,
        0);
    const std::string limited = test::FileContents(dir.File("limited.jpg"));
    EXPECT_LE(limited.size(), 2500u);
    const TFittedAvatar fitted = FitAvatarToBytes(*bilinear, {TAvatarFormat::Jpeg, 100}, 2500);
    EXPECT_EQ(limited, std::string(fitted.Bytes.begin(), fitted.Bytes.end()));

    ASSERT_EQ(
        RunCli({"avatar", source, dir.File("smooth.jpg").string(), "--filter", "smooth"}).ExitCode,
        0);
    const std::vector<std::uint8_t> expected = EncodeAvatar(*smooth, {TAvatarFormat::Jpeg, 100});
    EXPECT_EQ(test::FileContents(dir.File("smooth.jpg")),
              std::string(expected.begin(), expected.end()));

    const test::CliResult tooSmall =
        RunCli({"avatar", source, dir.File("tiny.gif").string(), "--max-bytes", "50"});
    EXPECT_EQ(tooSmall.ExitCode, 1);
    EXPECT_TRUE(tooSmall.Err.starts_with("pixmoor-cli: The avatar does not fit in 50 bytes: "))
        << tooSmall.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("tiny.gif")));
    EXPECT_EQ(
        RunCli({"avatar", source, dir.File("x.jpg").string(), "--filter", "lanczos"}).ExitCode, 2);
}

// A batch converts every source it can, names each failure on a line of its own and
// exits 1; two sources of one name do not overwrite each other.
TEST(AvatarCommand, ABatchConvertsTheRestAroundABadFile) {
    const test::TempDir dir;
    std::ofstream(dir.File("broken.bmp")) << "BM not really";
    const std::vector<std::string> sources{
        FixturePath("wuffs/hat.jpeg").string(), FixturePath("wuffs/hat.gif").string(),
        dir.File("broken.bmp").string(), FixturePath("metafiles/shapes.wmf").string(),
        FixturePath("wuffs/hippopotamus.bmp").string()};
    std::vector<std::string> arguments{"avatar"};
    arguments.insert(arguments.end(), sources.begin(), sources.end());
    for (const char* option : {"--out-dir", "", "--format", "gif", "--quality", "60"}) {
        arguments.push_back(*option != '\0' ? option : dir.File("out").string());
    }
    const test::CliResult batch = RunCli(arguments);
    EXPECT_EQ(batch.ExitCode, 1);
    EXPECT_EQ(batch.Err, "pixmoor-cli: " + sources[2] +
                             ": Bitmap image is not valid: the file is too short\n");
    for (const char* name : {"hat.gif", "hat-2.gif", "shapes.gif", "hippopotamus.gif"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.File("out") / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out") / "broken.gif"));
    const std::string single = dir.File("single.gif").string();
    ASSERT_EQ(RunCli({"avatar", sources[4], single, "--quality", "60"}).ExitCode, 0);
    EXPECT_EQ(test::FileContents(dir.File("out") / "hippopotamus.gif"), test::FileContents(single));
}

// Sources convert at once, so every line of a batch names its source: warnings for damage
// worked around as well as failures, a JPEG library error with the library's explanation,
// and a name with a line break escaped.
TEST(AvatarCommand, EveryBatchLineNamesItsSource) {
    const test::TempDir dir;
    std::ofstream(dir.File("fake.jpg"), std::ios::binary) << "BM this is no JPEG";
    const std::vector<std::string> sources{
        FixturePath("wuffs/peacock.default.truncated.jpeg").string(), dir.File("fake.jpg").string(),
        dir.File("two\nlines.bmp").string()};
    std::vector<std::string> arguments{"avatar"};
    arguments.insert(arguments.end(), sources.begin(), sources.end());
    arguments.insert(arguments.end(), {"--out-dir", dir.File("out").string()});
    const test::CliResult batch = RunCli(arguments);
    EXPECT_EQ(batch.ExitCode, 1);
    std::vector<std::string> lines;
    std::istringstream err(batch.Err);
    for (std::string line; std::getline(err, line);) {
        lines.push_back(line);
    }
    const auto has = [&lines](const std::string& start) {
        return std::count_if(lines.begin(), lines.end(), [&start](const std::string& line) {
                   return line.starts_with(start);
               }) == 1;
    };
    const std::string escaped = dir.File("two\\nlines.bmp").string();
    EXPECT_EQ(lines.size(), 3u) << batch.Err;
    EXPECT_TRUE(has("pixmoor-cli: " + sources[0] + ": warning: Premature end of JPEG file"))
        << batch.Err;
    EXPECT_TRUE(has("pixmoor-cli: " + sources[1] + ": JPEG error #53: Not a JPEG file"))
        << batch.Err;
    EXPECT_TRUE(has("pixmoor-cli: " + escaped + ": Cannot open file \"" + escaped + "\". "))
        << batch.Err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("out") / "peacock.default.truncated.jpg"));
}

// A name whose file-type key is one of the wizard's but whose extension no format has fails
// the wizard's trial load, so it is refused as the wizard refuses it.
TEST(AvatarCommand, SourcesMustPassTheWizardsTrialLoad) {
    const test::TempDir dir;
    const std::filesystem::path face = dir.File("face.jpegx");
    std::filesystem::copy_file(FixturePath("wuffs/hat.jpeg"), face);
    const test::CliResult result = RunCli({"avatar", face.string(), dir.File("a.jpg").string()});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err,
              "pixmoor-cli: Invalid Image File: Unknown picture file extension (.jpegx)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.jpg")));
}

// A large JPEG or PNG photo becomes an avatar while it decodes, whole or cut square, and no
// check afterwards loads it whole again: the program holds a few megabytes more than for a
// tiny picture, where the decoded photo alone is 36 MB.
TEST(AvatarCommand, LargePhotosAreNeverHeldWhole) {
    constexpr std::int64_t Megabyte = 1 << 20;
    const test::TempDir dir;
    const test::CliResult tiny =
        RunCli({"avatar", FixturePath("wuffs/hat.bmp").string(), dir.File("hat.jpg").string()});
    ASSERT_EQ(tiny.ExitCode, 0) << tiny.Err;
    test::WriteSyntheticJpeg(dir.File("photo.jpg"), 4000, 3000);
    test::WriteSyntheticPng(dir.File("photo.png"), 4000, 3000);
    for (const char* name : {"photo.jpg", "photo.png"}) {
        for (const char* shape : {"--max=102x102", "--square"}) {
            SCOPED_TRACE(testing::Message() << name << " " << shape);
            const test::CliResult result =
                RunCli({"avatar", dir.File(name).string(), dir.File("avatar.gif").string(), shape});
            ASSERT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_LE(result.PeakBytes, tiny.PeakBytes + 8 * Megabyte);
        }
    }
}

// The wizard brings a limit above 150 to 150 when its edit is left; so does --max, saying so.
TEST(AvatarCommand, LimitsAbove150AreBroughtTo150WithAWarning) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const std::string photo = FixturePath("wuffs/harvesters.jpeg").string();
    const struct {
        const char* max;
        int width, height;
        const char* warning;
    } cases[] = {
        {"200x200", 150, 150,
         "pixmoor-cli: warning: --max 200x200: a side may be at most 150 pixels, so 150x150 is "
         "used\n"},
        {"151x40", 150, 40,
         "pixmoor-cli: warning: --max 151x40: a side may be at most 150 pixels, so 150x40 is "
         "used\n"},
        {"150x150", 150, 150, ""},
    };
    for (const auto& c : cases) {
        const std::filesystem::path out = dir.File(std::string(c.max) + ".jpg");
        const test::CliResult result = RunCli({"avatar", photo, out.string(), "--max", c.max});
        EXPECT_EQ(result.ExitCode, 0) << c.max;
        EXPECT_EQ(result.Err, c.warning);
        TConversionProgress silent;
        const std::unique_ptr<TBitmap> expected = ConvertSource(photo, c.width, c.height, silent);
        const std::vector<std::uint8_t> bytes = EncodeAvatar(*expected, {TAvatarFormat::Jpeg, 100});
        EXPECT_EQ(test::FileContents(out), std::string(bytes.begin(), bytes.end())) << c.max;
    }
}

// --max-bytes takes bytes, or KB of 1024 bytes with K as the wizard's Size limit does, and
// says on stderr what it gave up to fit.
TEST(AvatarCommand, AByteLimitInBytesOrKBSaysWhatItGaveUp) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const std::string photo = FixturePath("wuffs/harvesters.jpeg").string();
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar = ConvertSource(photo, 102, 102, silent);
    const struct {
        const char* destination;
        const char* limit;
        TAvatarFormat format;
        int quality;
        std::size_t bytes;
        const char* gaveUp;
    } cases[] = {
        {"k.jpg", "3K", TAvatarFormat::Jpeg, 100, 3072, "quality "},
        {"k.gif", "3k", TAvatarFormat::Gif, 100, 3072, " colours to fit"},
        {"b.gif", "2500", TAvatarFormat::Gif, 58, 2500, " colours to fit"},
        {"b.jpg", "4000", TAvatarFormat::Jpeg, 100, 4000, "quality "},
        {"b.webp", "2500", TAvatarFormat::Webp, 100, 2500, "quality "},
        {"b.png", "6000", TAvatarFormat::Png, 100, 6000, " colours to fit"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path out = dir.File(c.destination);
        const test::CliResult result = RunCli({"avatar", photo, out.string(), "--max-bytes",
                                               c.limit, "--quality", std::to_string(c.quality)});
        ASSERT_EQ(result.ExitCode, 0) << c.destination << result.Err;
        const TAvatarEncoding asked{c.format, c.quality};
        const TFittedAvatar fitted = FitAvatarToBytes(*avatar, asked, c.bytes);
        EXPECT_EQ(test::FileContents(out), std::string(fitted.Bytes.begin(), fitted.Bytes.end()));
        const std::string note = FittingNote(asked, fitted, c.bytes);
        EXPECT_NE(note.find(c.gaveUp), std::string::npos) << c.destination << ": " << note;
        EXPECT_EQ(result.Err, "pixmoor-cli: " + note + "\n");
    }
    for (const char* wrong : {"0", "K", "3M", "-1", "2.5K", "1048577K"}) {
        EXPECT_EQ(
            RunCli({"avatar", photo, dir.File("w.jpg").string(), "--max-bytes", wrong}).ExitCode, 2)
            << wrong;
    }
}

TEST(AvatarCommand, RefusesWhatTheWizardRefusesAndWritesNothing) {
    const test::TempDir dir;
    const std::string hat = FixturePath("wuffs/hat.bmp").string();
    const test::CliResult tiff = RunCli({"avatar", hat, dir.File("kitten.tiff").string()});
    EXPECT_EQ(tiff.ExitCode, 1);
    EXPECT_EQ(tiff.Err,
              "pixmoor-cli: \".TIFF\" Is not a supported file type: DEST must end in .jpg, "
              ".jpeg, .gif, .png or .webp\n");
    const test::CliResult none = RunCli({"avatar", hat, dir.File("avatar").string()});
    EXPECT_EQ(none.Err,
              "pixmoor-cli: \"\" Is not a supported file type: DEST must end in .jpg, .jpeg, "
              ".gif, .png or .webp\n");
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

// The usage is written by hand: an output format added to the table must be added there too.
// A batch takes the extension of every output format and refuses any other.
TEST(AvatarCommand, TheUsageAndTheBatchNameEveryOutputFormat) {
    const test::CliResult usage = RunCli({"avatar", "--help"});
    EXPECT_EQ(usage.ExitCode, 0);
    std::string formatChoice;
    for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
        for (const char* key : output.Keys) {
            EXPECT_NE(usage.Out.find(LowerCase(key)), std::string::npos) << key;
        }
        formatChoice += (formatChoice.empty() ? "--format " : "|") + std::string(output.Extension);
    }
    EXPECT_NE(usage.Out.find(formatChoice), std::string::npos) << usage.Out;

    const test::TempDir dir;
    const std::string hat = FixturePath("wuffs/hat.bmp").string();
    const test::CliResult other =
        RunCli({"avatar", hat, "--out-dir", dir.Path().string(), "--format", "tiff"});
    EXPECT_EQ(other.ExitCode, 2);
    EXPECT_NE(other.Err.find("pixmoor-cli: --format needs jpg, gif, png or webp\n"),
              std::string::npos)
        << other.Err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Which pixels of a GIF's logical screen giflib finds transparent after its first frame,
// row by row: those the frame leaves out (the optimizer crops clear margins) and those of
// its transparent index.
std::vector<bool> GiflibClearPixels(const std::filesystem::path& file) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    EXPECT_NE(gif, nullptr);
    std::vector<bool> clear;
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        ADD_FAILURE() << "giflib cannot read " << file;
    } else {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, 0, &control);
        const SavedImage& frame = gif->SavedImages[0];
        const GifImageDesc& place = frame.ImageDesc;
        clear.assign(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, true);
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                clear[static_cast<std::size_t>(place.Top + y) * gif->SWidth + place.Left + x] =
                    frame.RasterBits[y * place.Width + x] == control.TransparentColor;
            }
        }
    }
    DGifCloseFile(gif, &error);
    return clear;
}

// A source with alpha: the GIF is clear exactly where the alpha is below one half, and the
// JPEG shows --background where the source is clear; a colour that is not six hexadecimal
// digits is wrong usage.
TEST(AvatarCommand, ASourceWithAlphaKeepsItAsEachFormatCan) {
    const PictureFormatsScope formats;
    const test::TempDir dir;
    const std::string source = test::OwnFixturePath("alpha-garbage-24x24.png").string();
    TConversionProgress silent;
    const std::unique_ptr<TBitmap> avatar = ConvertSource(source, 12, 12, silent);
    ASSERT_EQ(avatar->AlphaFormat(), TAlphaFormat::afDefined);

    // The octree's GIF, and the web cube's, which the optimizer tidies.
    for (const char* quality : {"100", "50"}) {
        const std::filesystem::path gif = dir.File(std::string("a") + quality + ".gif");
        ASSERT_EQ(RunCli({"avatar", source, gif.string(), "--max", "12x12", "--quality", quality})
                      .ExitCode,
                  0);
        const std::vector<bool> clear = GiflibClearPixels(gif);
        ASSERT_EQ(clear.size(), 144u) << quality;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                EXPECT_EQ(clear[static_cast<std::size_t>(y * 12 + x)],
                          avatar->ScanLine(y)[x * 4 + 3] < 128)
                    << quality << " at " << x << ", " << y;
            }
        }
    }

    const std::filesystem::path jpeg = dir.File("a.jpg");
    ASSERT_EQ(RunCli({"avatar", source, jpeg.string(), "--max", "12x12", "--background", "00Ff00"})
                  .ExitCode,
              0);
    const TBitmap shown = AvatarAsSaved(*avatar, test::FileBytes(jpeg), TAvatarFormat::Jpeg);
    const TColor corner = shown.Pixel(0, 0);
    EXPECT_LE(GetRValue(corner), 4);
    EXPECT_GE(GetGValue(corner), 250);
    EXPECT_LE(GetBValue(corner), 4);

    for (const char* wrong : {"00ff0", "00ff000", "00gg00", "-0ff00", "#00ff00", ""}) {
        const test::CliResult refused =
            RunCli({"avatar", source, dir.File("b.jpg").string(), "--background", wrong});
        EXPECT_EQ(refused.ExitCode, 2) << wrong;
        EXPECT_NE(refused.Err.find("--background needs RRGGBB, six hexadecimal digits"),
                  std::string::npos)
            << refused.Err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("b.jpg")));
    }
}

}  // namespace
}  // namespace pixmoor
