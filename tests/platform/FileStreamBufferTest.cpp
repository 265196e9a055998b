// The file stream reads through a buffer of its own; these cases sit on the buffer's
// edges, where a position or a count could go wrong by one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FileStream.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

constexpr std::int64_t Buffer = TFileStream::BufferSize;

// Bytes that differ from their neighbours, so that a read from the wrong place shows.
std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // 7 * i alone repeats every 256 bytes. Adding i / 251 shifts bytes 256 apart by 1 or 2, so
        // a read off by a multiple of 256 does not match.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

class FileStreamBuffer : public ::testing::Test {
protected:
    // m_folder is declared before m_name, so it exists when the name is taken from it; the file is
    // three buffers long.
    FileStreamBuffer() : m_name(m_folder.File("data.bin").string()), m_bytes(Counting(3 * Buffer)) {
        std::ofstream(m_name, std::ios::binary)
            .write(reinterpret_cast<const char*>(m_bytes.data()),
                   static_cast<std::streamsize>(m_bytes.size()));
    }

    std::vector<std::uint8_t> ReadAt(TFileStream& stream, std::int64_t position,
                                     std::int64_t count) {
        stream.SetPosition(position);
        std::vector<std::uint8_t> got(static_cast<std::size_t>(count));
        // The vector is cut to the count Read returns, so a short read shows as a shorter result.
        got.resize(static_cast<std::size_t>(stream.Read(got.data(), count)));
        return got;
    }

    static std::vector<std::uint8_t> ReadByteByByte(TFileStream& stream) {
        std::vector<std::uint8_t> got;
        std::uint8_t byte = 0;
        while (stream.Read(&byte, 1) == 1) {
            got.push_back(byte);
        }
        return got;
    }

    std::vector<std::uint8_t> Expected(std::int64_t position, std::int64_t count) const {
        return {m_bytes.begin() + position, m_bytes.begin() + position + count};
    }

    test::TempDir m_folder;
    std::string m_name;
    std::vector<std::uint8_t> m_bytes;
};

TEST_F(FileStreamBuffer, ReadsAcrossTheBuffersEnd) {
    TFileStream stream(m_name, TFileMode::fmOpenRead);
    // Reads of 5 that cross the first buffer's end by 2 and by 4, start exactly on it, and cross
    // the second buffer's end by 3.
    for (const std::int64_t position : {Buffer - 3, Buffer - 1, Buffer, 2 * Buffer - 2}) {
        EXPECT_EQ(ReadAt(stream, position, 5), Expected(position, 5)) << position;
        EXPECT_EQ(stream.Position(), position + 5);
    }
}

TEST_F(FileStreamBuffer, ByteByByteReadsGiveTheWholeFile) {
    TFileStream stream(m_name, TFileMode::fmOpenRead);
    EXPECT_EQ(ReadByteByByte(stream), m_bytes);
}

TEST_F(FileStreamBuffer, LargeReadsAfterSmallOnesKeepTheirPlace) {
    TFileStream stream(m_name, TFileMode::fmOpenRead);
    EXPECT_EQ(ReadAt(stream, 10, 3), Expected(10, 3));
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(2 * Buffer));
    // Continues at 13 without any seek, so a position lost between the small buffered read and the
    // large one shows.
    EXPECT_EQ(stream.Read(rest.data(), 2 * Buffer), 2 * Buffer);
    EXPECT_EQ(rest, Expected(13, 2 * Buffer));
}

TEST_F(FileStreamBuffer, SeeksBackAndForthAndToTheEnd) {
    TFileStream stream(m_name, TFileMode::fmOpenRead);
    EXPECT_EQ(ReadAt(stream, 100, 4), Expected(100, 4));
    // Position is 104 after reading 100 to 103; each seek returns the new position, checked
    // against the byte read there.
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::soCurrent), 103);
    EXPECT_EQ(stream.ReadByte(), m_bytes[103]);
    EXPECT_EQ(stream.Seek(Buffer, TSeekOrigin::soCurrent), 104 + Buffer);
    EXPECT_EQ(stream.ReadByte(), m_bytes[104 + Buffer]);
    EXPECT_EQ(stream.Seek(-2, TSeekOrigin::soEnd), 3 * Buffer - 2);
    std::uint8_t tail[4] = {};
    EXPECT_EQ(stream.Read(tail, 4), 2);
    EXPECT_EQ(tail[1], m_bytes.back());
    // A seek before the start returns -1 and leaves the position at the end, where reading the
    // tail put it.
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::soBeginning), -1);
    EXPECT_EQ(stream.Position(), 3 * Buffer);
}

TEST_F(FileStreamBuffer, AFileCutShortWhileReadingEndsTheReadsWhereItEnds) {
    TFileStream stream(m_name, TFileMode::fmOpenRead);
    EXPECT_EQ(ReadAt(stream, 0, 4), Expected(0, 4));
    // The file is cut while open. Size follows it, a read from Buffer + 8 gets the two bytes left,
    // and a single byte read past the end throws EReadError rather than returning short.
    std::filesystem::resize_file(m_name, Buffer + 10);
    EXPECT_EQ(stream.Size(), Buffer + 10);
    EXPECT_EQ(ReadAt(stream, Buffer + 8, 5), Expected(Buffer + 8, 2));
    stream.SetPosition(2 * Buffer);
    EXPECT_THROW(stream.ReadByte(), EReadError);
}

// The buffer is sized by the file when it is opened; a file that grows later is still
// read whole, in pieces and in one large read.
TEST_F(FileStreamBuffer, AFileThatGrowsAfterOpeningIsReadWhole) {
    std::filesystem::resize_file(m_name, 100);
    TFileStream stream(m_name, TFileMode::fmOpenRead);
    // Rewriting through a second handle grows the 100-byte file back to all three buffers after
    // the stream has opened it.
    std::ofstream(m_name, std::ios::binary)
        .write(reinterpret_cast<const char*>(m_bytes.data()),
               static_cast<std::streamsize>(m_bytes.size()));
    EXPECT_EQ(ReadByteByByte(stream), m_bytes);
    EXPECT_EQ(ReadAt(stream, 7, 2 * Buffer), Expected(7, 2 * Buffer));
}

TEST_F(FileStreamBuffer, WritesReplaceWhatTheBufferHeld) {
    TFileStream stream(m_name, TFileMode::fmOpenReadWrite);
    EXPECT_EQ(ReadAt(stream, 0, 8), Expected(0, 8));
    stream.SetPosition(2);
    stream.WriteUInt16LE(0xBEEF);
    EXPECT_EQ(stream.Position(), 4);
    // The new bytes, 0xEF then 0xBE, are read back in place of those the first read buffered.
    EXPECT_EQ(ReadAt(stream, 1, 4),
              (std::vector<std::uint8_t>{m_bytes[1], 0xEF, 0xBE, m_bytes[4]}));
    // After cutting to 3 bytes, a read of 8 gets only the first two original bytes and the written
    // 0xEF.
    stream.SetSize(3);
    EXPECT_EQ(ReadAt(stream, 0, 8), (std::vector<std::uint8_t>{m_bytes[0], m_bytes[1], 0xEF}));
}

}  // namespace
}  // namespace pixmoor
