/*
 * Runs the command-line program's copy command on GIF fixtures and judges the written files by
 * loading them back into a GIF document rather than by their bytes alone. FramesOf reduces each
 * frame to its pixel bytes followed by its left and top offsets, so two files compare equal when
 * their frames match even if their encoded bytes differ. The tests check that both codings keep
 * every frame, that the two codings give different files, that copying the default output with
 * --coding lzw reproduces it byte for byte, and that usage errors and a failed load leave an
 * existing target unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gif/model/GIFImage.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;
using test::RunCli;

std::vector<char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps every byte as stored, so the byte-for-byte comparisons see exactly what
    // was written.
    return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
}

// Every frame's pixels and place, as a document holds them.
std::vector<std::vector<std::uint8_t>> FramesOf(const std::filesystem::path& file) {
    TGIFImage document;
    document.LoadFromFile(file.string());
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < document.Frames().ItemCount(); ++i) {
        const TGIFSubImage& frame = document.Frames().ItemAt(i);
        std::vector<std::uint8_t> described(frame.PixelData(),
                                            frame.PixelData() + frame.DataSize());
        // Appending the offsets after the pixels makes the comparison cover where each frame sits
        // as well as what it holds.
        described.insert(described.end(), {static_cast<std::uint8_t>(frame.FrameLeft()),
                                           static_cast<std::uint8_t>(frame.FrameTop())});
        frames.push_back(std::move(described));
    }
    return frames;
}

TEST(CliCopy, WritesTheDocumentBackWithEitherCoder) {
    const test::TempDir folder;
    const auto source = FixturePath("wuffs/animated-red-blue.gif");
    const auto lzw = folder.File("lzw.gif");
    const auto rle = folder.File("rle.gif");
    ASSERT_EQ(RunCli({"copy", source.string(), lzw.string()}).ExitCode, 0);
    ASSERT_EQ(RunCli({"copy", source.string(), rle.string(), "--coding", "rle"}).ExitCode, 0);
    EXPECT_EQ(FramesOf(lzw), FramesOf(source));
    EXPECT_EQ(FramesOf(rle), FramesOf(source));
    // Different bytes show that --coding rle really changes the encoding while the frames above
    // stay identical.
    EXPECT_NE(ReadAll(lzw), ReadAll(rle));
    const auto again = folder.File("again.gif");
    ASSERT_EQ(RunCli({"copy", lzw.string(), again.string(), "--coding", "lzw"}).ExitCode, 0);
    EXPECT_EQ(ReadAll(again), ReadAll(lzw));
}

TEST(CliCopy, UsageErrorsAndFailuresLeaveTheTargetAlone) {
    const test::TempDir folder;
    const auto target = folder.File("kept.gif");
    // The target starts with known content so each refused or failing run can be checked to have
    // left it untouched.
    std::ofstream(target) << "old";
    const std::string source = FixturePath("wuffs/pjw-thumbnail.gif").string();
    EXPECT_EQ(RunCli({"copy", source}).ExitCode, 2);
    EXPECT_EQ(RunCli({"copy", source, target.string(), "--coding", "zip"}).ExitCode, 2);
    // A BMP source is a load failure, not a usage error: exit 1 with the GIF reader's message.
    const test::CliResult failed =
        RunCli({"copy", FixturePath("wuffs/hat.bmp").string(), target.string()});
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_EQ(failed.Err, "pixmoor-cli: Invalid GIF signature\n");
    EXPECT_EQ(ReadAll(target), (std::vector<char>{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace pixmoor
