/*
 * Checks the stream classes and the atomic save: memory streams for little-endian reads, writes,
 * seeking and short reads, and file streams for their open and create errors and a write-then-read
 * round trip. SaveFileAtomically is checked for replacing a file without leftovers and for failing
 * in a missing folder. Each file test works inside its own TempDir, so nothing outlives the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileStream.h"
#include "platform/Stream.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

TEST(MemoryStream, ReadsWritesAndSeeks) {
    TMemoryStream stream;
    stream.WriteUInt32LE(0x04030201);
    stream.WriteUInt16LE(0x0605);
    EXPECT_EQ(stream.Size(), 6);
    EXPECT_EQ(stream.Position(), 6);
    // The six bytes are 01 02 03 04 05 06; two back from the end is offset 4, which holds 5.
    stream.Seek(-2, TSeekOrigin::soEnd);
    EXPECT_EQ(stream.ReadByte(), 5);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadUInt16LE(), 0x0201);
    std::uint8_t bytes[8] = {};
    // Read returns how many bytes it got: after the two-byte read only four remain, 03 04 05 06,
    // so bytes[3] is 6.
    EXPECT_EQ(stream.Read(bytes, 8), 4);
    EXPECT_EQ(bytes[3], 6);
}

TEST(MemoryStream, ShortReadsRaiseTheStreamError) {
    TMemoryStream stream(std::vector<std::uint8_t>{1, 2, 3});
    std::uint8_t bytes[4] = {};
    try {
        // Unlike Read, ReadBuffer must get all 4 bytes, and only three are there, so it throws.
        stream.ReadBuffer(bytes, 4);
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

TEST(FileStream, OpeningAMissingFileNamesItAndTheReason) {
    const test::TempDir folder;
    const std::string missing = folder.File("missing.bmp").string();
    try {
        TFileStream stream(missing, TFileMode::fmOpenRead);
        FAIL();
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + missing + "\". No such file or directory");
    }
    const std::string nowhere = folder.File("no/such/folder.bmp").string();
    EXPECT_THROW(TFileStream(nowhere, TFileMode::fmCreate), EFCreateError);
}

TEST(FileStream, WritesAndReadsBack) {
    const test::TempDir folder;
    const std::string name = folder.File("data.bin").string();
    {
        TFileStream out(name, TFileMode::fmCreate);
        out.WriteUInt32LE(0xCAFEF00D);
    }
    TFileStream in(name, TFileMode::fmOpenRead);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.ReadUInt32LE(), 0xCAFEF00Du);
    // All four bytes have been read, so one more byte lies past the end.
    EXPECT_THROW(in.ReadByte(), EReadError);
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBehind) {
    const test::TempDir folder;
    const std::string name = folder.File("avatar.bmp").string();
    std::ofstream(name) << "old";
    SaveFileAtomically(name, {'n', 'e', 'w'});
    std::ifstream in(name);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
    // Counting the folder's entries shows that no temporary file is left beside the saved one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AtomicFile, AFailedSaveRaisesTheCreateError) {
    const test::TempDir folder;
    const std::string name = folder.File("missing-folder/avatar.bmp").string();
    try {
        SaveFileAtomically(name, {1, 2, 3});
        FAIL();
    } catch (const EFCreateError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Cannot create file \"" + name + "\". "));
    }
}

}  // namespace
}  // namespace pixmoor
