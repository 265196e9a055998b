// pixmoor-cli loads Qt (for icons and metafiles) and the AVIF and HEIF codecs only when a
// command meets such a file: the dynamic loader's own account of the files it opens
// (LD_DEBUG=files) shows which libraries a run brought in.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::OwnFixturePath;

// The loader's line for each shared object it maps names the file as "file=NAME".
bool Loaded(const test::CliResult& run, const std::string& library) {
    return run.Err.find("file=" + library) != std::string::npos;
}

test::CliResult TracedDecode(const std::filesystem::path& source, const test::TempDir& folder) {
    return test::RunProgram(PIXMOOR_CLI,
                            {"decode", source.string(), folder.File("decoded.bmp").string()},
                            {"LD_DEBUG=files"});
}

TEST(ModuleLoading, PlainPicturesAndHelpLoadNeitherQtNorThePhotoCodecs) {
    const test::TempDir folder;
    std::vector<test::CliResult> runs{
        test::RunProgram(PIXMOOR_CLI, {"--help"}, {"LD_DEBUG=files"})};
    for (const char* source : {"wuffs/hat.bmp", "wuffs/harvesters.jpeg", "wuffs/harvesters.gif",
                               "formats/rgba.png", "formats/lossy.webp"}) {
        runs.push_back(TracedDecode(FixturePath(source), folder));
        EXPECT_EQ(runs.back().ExitCode, 0) << source << "\n" << runs.back().Err;
    }
    for (const test::CliResult& run : runs) {
        ASSERT_TRUE(Loaded(run, "libc.so")) << "LD_DEBUG gave no account:\n" << run.Err;
        for (const char* library :
             {"libQt6", "pixmoor-qtgraphics", "pixmoor-photocodecs", "libavif", "libheif"}) {
            EXPECT_FALSE(Loaded(run, library)) << library << " was loaded";
        }
    }
}

// libjpeg, libspng (with zlib) and libwebp come with the first picture of their format, so
// a command that needs none of them starts with the C and C++ runtimes alone.
TEST(ModuleLoading, EachCodecLibraryComesWithItsFirstPicture) {
    const test::TempDir folder;
    const std::string decoded = folder.File("decoded.bmp").string();
    const std::string avatar = folder.File("avatar.jpg").string();
    const struct {
        const char* Label;
        std::vector<std::string> Words;
        std::set<std::string> Loaded;
    } cases[] = {
        {"--help", {"--help"}, {}},
        {"a BMP", {"decode", FixturePath("wuffs/hat.bmp").string(), decoded}, {}},
        {"a GIF", {"decode", FixturePath("wuffs/harvesters.gif").string(), decoded}, {}},
        {"a JPEG", {"decode", FixturePath("wuffs/harvesters.jpeg").string(), decoded}, {"libjpeg"}},
        {"a PNG",
         {"decode", FixturePath("formats/upright.png").string(), decoded},
         {"libspng", "libz"}},
        {"a WebP", {"decode", FixturePath("formats/lossy.webp").string(), decoded}, {"libwebp"}},
        {"a JPEG avatar of a BMP",
         {"avatar", FixturePath("wuffs/hat.bmp").string(), avatar},
         {"libjpeg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const test::CliResult run = test::RunProgram(PIXMOOR_CLI, c.Words, {"LD_DEBUG=files"});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_TRUE(Loaded(run, "libc.so")) << "LD_DEBUG gave no account:\n" << run.Err;
        for (const std::string library : {"libjpeg", "libspng", "libwebp", "libz"}) {
            EXPECT_EQ(Loaded(run, library), c.Loaded.contains(library)) << library;
        }
    }
}

TEST(ModuleLoading, IconsAndMetafilesLoadTheQtModuleAndConvert) {
    const test::TempDir folder;
    for (const std::filesystem::path& source :
         {OwnFixturePath("icon-png256.ico"), FixturePath("metafiles/bitmap.wmf"),
          FixturePath("metafiles/bitmap.emf")}) {
        const test::CliResult run = TracedDecode(source, folder);
        EXPECT_EQ(run.ExitCode, 0) << source;
        EXPECT_TRUE(Loaded(run, "libQt6Gui")) << source;
        EXPECT_TRUE(std::filesystem::file_size(folder.File("decoded.bmp")) > 0) << source;
        EXPECT_FALSE(Loaded(run, "libavif")) << source;
    }
}

TEST(ModuleLoading, PhotosLoadTheirCodecsWithoutQt) {
    const test::TempDir folder;
    for (const char* source : {"formats/photo.avif", "formats/photo.heic"}) {
        const test::CliResult run = TracedDecode(FixturePath(source), folder);
        EXPECT_EQ(run.ExitCode, 0) << source;
        EXPECT_TRUE(Loaded(run, "libavif") || Loaded(run, "libheif")) << source;
        EXPECT_FALSE(Loaded(run, "libQt6")) << source;
    }
}

// A copy of the program with no modules beside it (nor a lib/pixmoor above it) still
// converts ordinary pictures and refuses the others with a clear message.
TEST(ModuleLoading, MissingModulesAreNamedAndOnlyTheirFilesFail) {
    const test::TempDir folder;
    const std::filesystem::path program = folder.File("pixmoor-cli");
    std::filesystem::copy_file(PIXMOOR_CLI, program);
    const auto decode = [&](const std::filesystem::path& source) {
        return test::RunProgram(program.string(),
                                {"decode", source.string(), folder.File("out.bmp").string()}, {});
    };
    EXPECT_EQ(decode(FixturePath("wuffs/hat.bmp")).ExitCode, 0);
    const test::CliResult icon = decode(OwnFixturePath("icon-png256.ico"));
    EXPECT_EQ(icon.ExitCode, 1);
    EXPECT_NE(icon.Err.find("Icons and metafiles need pixmoor-qtgraphics: "), std::string::npos)
        << icon.Err;
    const test::CliResult photo = decode(FixturePath("formats/photo.heic"));
    EXPECT_EQ(photo.ExitCode, 1);
    EXPECT_NE(photo.Err.find("AVIF and HEIC pictures need pixmoor-photocodecs: "),
              std::string::npos)
        << photo.Err;

    // A batch with a metafile still converts the rest and reports the metafile alone.
    const std::string metafile = FixturePath("metafiles/text.wmf").string();
    const test::CliResult batch =
        test::RunProgram(program.string(),
                         {"avatar", FixturePath("wuffs/hat.bmp").string(), metafile, "--out-dir",
                          folder.File("batch").string()},
                         {});
    EXPECT_EQ(batch.ExitCode, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.File("batch") / "hat.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("batch") / "text.jpg"));
    EXPECT_NE(batch.Err.find(metafile + ": Icons and metafiles need pixmoor-qtgraphics: "),
              std::string::npos)
        << batch.Err;
}

}  // namespace
}  // namespace pixmoor
