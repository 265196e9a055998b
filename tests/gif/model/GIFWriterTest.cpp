/*
 * Tests how a document is saved: the bytes written for the headers, colour tables, extensions and
 * image data, the LZW and run-length coders, the sub-block writer, progress reports and what a
 * failed save leaves behind. Documents are built by hand with AddFrame and saved with test::Saved,
 * then checked byte by byte, decoded with giflib or read back with the document's own loader.
 * FirstDescriptor, ImageData and ReadCodes take a saved single-frame file apart by the GIF layout,
 * so a test can look at each code and the width it was read with.
 */
#include <gtest/gtest.h>

#include <random>

#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFCommentExtension.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFStream.h"
#include "gif/model/GIFTextExtension.h"
#include "gif/model/GIFTexts.h"
#include "gif/model/RLEEncoder.h"
#include "platform/Stream.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/gif/model/GIFTestFrames.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::AddExtension;
using test::Bytes;
using test::ErrorOf;

// Tests that loop over this run once with each coder.
constexpr TPixelCoding Codings[] = {TPixelCoding::pcLZW, TPixelCoding::pcRunLength};

// A frame of the given size with a local table of `colors` grey entries (none for 0).
TGIFSubImage& AddFrame(TGIFImage& document, int width, int height, int colors) {
    // Entry i is grey i: i * 0x010101 puts i in each of the three colour bytes, so 3 gives
    // 0x030303.
    std::vector<TColor> greys;
    for (int i = 0; i < colors; ++i) {
        greys.push_back(static_cast<TColor>(i * 0x010101));
    }
    return test::AddFrame(document, {0, 0, width, height, {}, greys});
}

// Writes one item alone into a memory stream, so an extension's bytes can be checked apart from
// the rest of the file.
Bytes SaveItem(TGIFItem& item) {
    TMemoryStream stream;
    item.SaveToStream(stream);
    return stream.Bytes();
}

// Where the first image descriptor starts in a file without extensions.
std::size_t FirstDescriptor(const Bytes& file) {
    // Bit 0x80 of the screen's packed byte marks a global table of 2 << (packed & 7) entries, 3
    // bytes each, after the 13-byte header and screen descriptor; size bits 3 give 16 entries, so
    // the descriptor starts at 13 + 48 = 61.
    const std::uint8_t packed = file[10];
    return 13 + ((packed & 0x80) != 0 ? 3u * (2u << (packed & 7)) : 0u);
}

// The first frame's Image Data (minimum code size to Block Terminator) in a file without
// extensions that holds one frame.
Bytes ImageData(const Bytes& file) {
    const std::size_t descriptor = FirstDescriptor(file);
    // The packed byte is the descriptor's 10th byte, and a local table follows the 10-byte
    // descriptor by the same rule.
    const std::uint8_t packed = file[descriptor + 9];
    const std::size_t start =
        descriptor + 10 + ((packed & 0x80) != 0 ? 3u * (2u << (packed & 7)) : 0u);
    EXPECT_EQ(file.back(), 0x3B);
    // Takes everything up to the trailer, so the frame's data must be the last thing before it.
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(start), file.end() - 1);
}

// The codes of Image Data, each with the width it was read with, following the decoder's
// rule for the width.
struct Code {
    int Value;
    int Width;
};

std::vector<Code> ReadCodes(const Bytes& imageData) {
    const int minCodeSize = imageData[0];
    Bytes packed;
    std::size_t at = 1;
    // Sub-blocks are joined into one bit string, each length byte skipped, until the zero
    // terminator.
    while (imageData[at] != 0) {
        packed.insert(packed.end(), imageData.begin() + static_cast<std::ptrdiff_t>(at + 1),
                      imageData.begin() + static_cast<std::ptrdiff_t>(at + 1 + imageData[at]));
        at += 1 + imageData[at];
    }
    // The end code is clear + 1, the first free code is clear + 2, and codes start one bit wider
    // than the minimum size.
    const int clear = 1 << minCodeSize;
    int width = minCodeSize + 1;
    int next = clear + 2;
    bool afterClear = true;
    std::vector<Code> codes;
    std::size_t bit = 0;
    // Codes are read least significant bit first; reading stops at the end code or when fewer than
    // width bits remain.
    while (bit + static_cast<std::size_t>(width) <= packed.size() * 8) {
        int value = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            value |= ((packed[bit / 8] >> (bit % 8)) & 1) << i;
        }
        codes.push_back({value, width});
        if (value == clear + 1) {
            break;
        }
        if (value == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            afterClear = true;
        } else if (afterClear) {
            afterClear = false;
        } else if (next < 4096 && ++next == 1 << width && width < 12) {
            ++width;
        }
    }
    return codes;
}

TEST(GIFWriter, OnePixelFrameIsByteExactWithEitherCoder) {
    for (const TPixelCoding coding : Codings) {
        TGIFImage document;
        document.PixelCoding = coding;
        AddFrame(document, 1, 1, 2);
        // No global table (packed 0x00); the local table of 2 entries has flag 0x80 and size bits
        // 0. Code 4 fills bits 0 to 2 and code 5 bits 6 to 8, giving bytes 0x44 and 0x01.
        const Bytes expected{'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0x00, 0, 0, 0x2C, 0, 0, 0, 0,
                             1, 0, 1, 0, 0x80, 0, 0, 0, 1, 1, 1,
                             // minimum code size 2; codes 4, 0, 5 in 3 bits each
                             0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
        EXPECT_EQ(test::Saved(document), expected);
    }
}

TEST(GIFWriter, RunLengthCoderSendsARunThroughTheDecodersOwnStrings) {
    TGIFImage document;
    document.PixelCoding = TPixelCoding::pcRunLength;
    TGIFSubImage& frame = AddFrame(document, 10, 1, 4);
    // Code 1 sends one pixel; 6, 7 and 8 are each the code the decoder is about to define, so it
    // builds them from the previous string plus its first pixel: 11, 111 and 1111.
    std::fill_n(frame.PixelData(), 10, 1);
    // Codes 4, 1, 6, 7 in 3 bits, then 8 and the end code 5 in 4 bits: 1 + 2 + 3 + 4 pixels.
    EXPECT_EQ(ImageData(test::Saved(document)), (Bytes{0x02, 0x03, 0x8C, 0x8F, 0x05, 0x00}));
}

TEST(GIFWriter, ColorTablesArePaddedWithBlackToAPowerOfTwo) {
    struct Case {
        int Colors;
        int Written;
        int SizeBits;
        int MinCodeSize;
    };
    // Colours are written up to the next power of two, at least 2, with size bits log2(written) -
    // 1; the minimum code size is those bits plus 1, but at least 2, so 17 colours give 32
    // entries, size bits 4 and minimum code size 5.
    for (const Case& c : {Case{1, 2, 0, 2}, Case{3, 4, 1, 2}, Case{16, 16, 3, 4},
                          Case{17, 32, 4, 5}, Case{256, 256, 7, 8}}) {
        SCOPED_TRACE(c.Colors);
        TGIFImage document;
        AddFrame(document, 2, 2, c.Colors);
        const Bytes file = test::Saved(document);
        const std::size_t descriptor = FirstDescriptor(file);
        EXPECT_EQ(file[descriptor + 9], 0x80 | c.SizeBits);
        const std::size_t table = descriptor + 10;
        for (int i = 0; i < c.Written; ++i) {
            // Entries past the given colours are written as black.
            const int grey = i < c.Colors ? i : 0;
            ASSERT_EQ(Bytes(file.begin() + table + 3 * i, file.begin() + table + 3 * i + 3),
                      (Bytes(3, static_cast<std::uint8_t>(grey))))
                << "entry " << i;
        }
        // The minimum code size byte follows the local table directly.
        EXPECT_EQ(file[table + 3 * c.Written], c.MinCodeSize);
    }
}

TEST(GIFWriter, ScreenDescriptorTellsTheGlobalTableAndTheWidestResolution) {
    TGIFImage document;
    for (int i = 0; i < 16; ++i) {
        document.GlobalColors().AddColor(static_cast<TColor>(i));
    }
    AddFrame(document, 1, 1, 256);
    const Bytes file = test::Saved(document);
    // 16 global colours give size bits 3, and the resolution field is 7 because the frame's local
    // table has 256 entries.
    EXPECT_EQ(file[10] & 0x07, 3);
    EXPECT_EQ((file[10] >> 4) & 0x07, 7);
    EXPECT_EQ(file[10] & 0x80, 0x80);
    EXPECT_EQ(file[13 + 16 * 3], 0x2C);  // 16 entries follow, then the frame
}

TEST(GIFWriter, TheVersionIsTheOldestThatHoldsTheFrames) {
    TGIFImage document;
    TMemoryStream empty;
    // A document with no frames cannot be saved, and nothing reaches the stream.
    EXPECT_EQ(ErrorOf([&] { document.SaveToStream(empty); }), giftexts::UnsupportedVersion);
    EXPECT_EQ(empty.Size(), 0);

    document.GlobalColors().AddColor(0);
    document.GlobalColors().AddColor(0xFFFFFF);
    document.GlobalColors().SetSorted(true);
    // Without a local table, the frame uses the two global colours.
    TGIFSubImage& frame = AddFrame(document, 1, 1, 0);
    Bytes file = test::Saved(document);
    // Nothing in this document needs GIF89a, so the older version is written.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
    EXPECT_EQ(file[10] & 0x08, 0x08);  // the sort flag is still written

    // A graphic control extension needs GIF89a.
    AddExtension<TGIFGraphicControlExtension>(frame);
    file = test::Saved(document);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
}

TEST(GIFWriter, InterlacedRowsGoOutInFourPassesAndComeBackInPlace) {
    for (const TPixelCoding coding : Codings) {
        for (const int height : {1, 2, 3, 5, 9, 17}) {
            SCOPED_TRACE(height);
            TGIFImage document;
            document.PixelCoding = coding;
            TGIFSubImage& frame = AddFrame(document, 2, height, 32);
            frame.SetInterlaced(true);
            for (int row = 0; row < height; ++row) {
                // Each row holds its own index, so the first pixel of a decoded row tells which
                // source row it came from; 32 colours cover rows up to 16.
                std::fill_n(frame.RowAt(row), 2, static_cast<std::uint8_t>(row));
            }
            Bytes file = test::Saved(document);
            const std::size_t packed = FirstDescriptor(file) + 9;
            ASSERT_EQ(file[packed] & 0x40, 0x40);
            const auto inPlace = test::GiflibDecode(file);
            ASSERT_TRUE(inPlace);
            EXPECT_EQ((*inPlace)[0].Pixels, test::PixelsOf(frame));

            // Read as written, without the flag, the rows show the pass order.
            file[packed] &= ~0x40;
            const auto written = test::GiflibDecode(file);
            ASSERT_TRUE(written);
            std::vector<int> order;
            for (int row = 0; row < height; ++row) {
                order.push_back((*written)[0].Pixels[static_cast<std::size_t>(row) * 2]);
            }
            if (height == 3) {
                // Height 3: pass 1 sends row 0, pass 2 nothing, pass 3 row 2 and pass 4 row 1.
                EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
            }
            std::vector<int> expected;
            // Pass 1 starts at row 0 in steps of 8, pass 2 at 4 by 8, pass 3 at 2 by 4 and pass 4
            // at 1 by 2.
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int row = start; row < height; row += step) {
                    expected.push_back(row);
                }
            }
            EXPECT_EQ(order, expected);
        }
    }
}

TEST(GIFWriter, PixelsBeyondTheFramesTableAreRefused) {
    for (const TPixelCoding coding : Codings) {
        TGIFImage document;
        document.PixelCoding = coding;
        // Five colours allow indices 0 to 4, so index 5 is refused, though the written table is
        // padded to 8 entries.
        TGIFSubImage& frame = AddFrame(document, 3, 1, 5);
        frame.PixelData()[2] = 5;
        TMemoryStream stream;
        EXPECT_EQ(ErrorOf([&] { document.SaveToStream(stream); }), giftexts::ColorNotInTable);
    }
}

TEST(GIFWriter, AFrameWithoutItsOwnTableUsesTheGlobalTablesBits) {
    for (const TPixelCoding coding : Codings) {
        TGIFImage document;
        document.PixelCoding = coding;
        for (int i = 0; i < 16; ++i) {
            document.GlobalColors().AddColor(static_cast<TColor>(i));
        }
        TGIFSubImage& frame = AddFrame(document, 16, 1, 0);
        for (int i = 0; i < 16; ++i) {
            frame.PixelData()[i] = static_cast<std::uint8_t>(i);
        }
        const Bytes file = test::Saved(document);
        // Sixteen global colours need 4 bits per pixel, so the minimum code size is 4.
        EXPECT_EQ(ImageData(file)[0], 4);
        const auto decoded = test::GiflibDecode(file);
        ASSERT_TRUE(decoded);
        EXPECT_EQ((*decoded)[0].Pixels, test::PixelsOf(frame));
    }
}

// Noise leaves LZW no long strings, so the table fills again and again.
TEST(GIFWriter, NoisyFrameClearsWhenTheCodesRunOutAndNeverPassesTwelveBits) {
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document, 400, 300, 256);
    // A fixed seed keeps the noise, and so the code stream, the same on every run.
    std::mt19937 random(6);
    std::generate_n(frame.PixelData(), frame.DataSize(),
                    [&random] { return static_cast<std::uint8_t>(random()); });
    const Bytes file = test::Saved(document);
    const Bytes data = ImageData(file);

    // Every sub-block before the last must be full, and the terminator must be the data's last
    // byte.
    std::size_t at = 1;
    while (data[at] != 0) {
        const std::size_t length = data[at];
        at += 1 + length;
        ASSERT_TRUE(length == 255 || data[at] == 0) << "short sub-block before the last";
    }
    EXPECT_EQ(at + 1, data.size());

    const std::vector<Code> codes = ReadCodes(data);
    // Follow the decoder's table: after a clear the first code adds nothing, every
    // further one adds the entry `next`.
    int clears = 0;
    // With next at 0 and no clear seen, any first code other than the clear 256 fails the bound
    // below.
    int next = 0;
    bool afterClear = false;
    // The end code is left out of the loop, so codes[i + 1] always exists.
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
        ASSERT_LE(codes[i].Width, 12);
        if (codes[i].Value == 256) {
            ++clears;
            next = 258;
            afterClear = true;
            continue;
        }
        // A code may equal next: it is the string the decoder is about to define.
        ASSERT_LE(codes[i].Value, next) << "code " << i;
        if (afterClear) {
            afterClear = false;
            continue;
        }
        ++next;
        // The coder's next free code is 4095 here: a clear comes before any new string.
        if (next == 4095) {
            ASSERT_EQ(codes[i + 1].Value, 256) << "code " << i;
        }
    }
    EXPECT_EQ(codes.back().Value, 257);
    // 400 * 300 = 120000 noisy pixels fill the table many times, so far more than 20 clears are
    // expected.
    EXPECT_GT(clears, 20);
    const auto decoded = test::GiflibDecode(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)[0].Pixels, test::PixelsOf(frame));
}

TEST(GIFWriter, SubBlocksHold255BytesAndTheLastIsNeverEmpty) {
    // Counts around one and two full sub-blocks: 256 bytes give a sub-block of 255 bytes, then one
    // of 1 byte.
    for (const int count : {0, 1, 254, 255, 256, 510, 511}) {
        SCOPED_TRACE(count);
        TMemoryStream target;
        TGIFWriter writer(target);
        for (int i = 0; i < count; ++i) {
            writer.WriteCodeByte(static_cast<std::uint8_t>(i));
        }
        // Flush sends the pending bytes but no terminator; with nothing pending it writes nothing
        // at all.
        writer.Flush();
        Bytes expected;
        for (int start = 0; start < count; start += 255) {
            const int length = std::min(255, count - start);
            expected.push_back(static_cast<std::uint8_t>(length));
            for (int i = start; i < start + length; ++i) {
                expected.push_back(static_cast<std::uint8_t>(i));
            }
        }
        EXPECT_EQ(target.Bytes(), expected);
    }
}

TEST(GIFWriter, TheBufferedWriterOnlyWrites) {
    TMemoryStream target;
    TGIFWriter writer(target);
    TGIFStream refusing;
    std::uint8_t byte = 7;
    // The writer refuses reads, seeks, position queries and resizing, and a plain TGIFStream
    // refuses writes.
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { writer.Read(&byte, 1); }, [&] { writer.Seek(0, TSeekOrigin::soBeginning); },
             [&] { writer.Position(); }, [&] { writer.SetSize(0); },
             [&] { refusing.Write(&byte, 1); }}) {
        // The first matching catch wins, so a GIFException fails the check; only the platform's
        // base error with InvalidStreamOperation as its text passes.
        try {
            action();
            ADD_FAILURE() << "not refused";
        } catch (const GIFException&) {
            ADD_FAILURE() << "a GIF error, where the platform's base error is due";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), giftexts::InvalidStreamOperation);
        }
    }
    writer.WriteBuffer(&byte, 1);
    writer.Flush();
    // One byte written and flushed becomes one sub-block: length 1, then 7.
    EXPECT_EQ(target.Bytes(), (Bytes{1, 7}));
}

TEST(GIFWriter, ExtensionsAreWrittenAsHeld) {
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document, 1, 1, 2);

    auto& control = AddExtension<TGIFGraphicControlExtension>(frame);
    control.SetDisposalMethod(2);
    control.SetTransparentFlag(true);
    control.SetTransparentIndex(1);
    control.SetDelay(0x1234);
    // Packed 0x09 is disposal 2 shifted left by 2 (0x08) plus the transparent flag 0x01; the delay
    // 0x1234 goes low byte first.
    EXPECT_EQ(SaveItem(control), (Bytes{0x21, 0xF9, 4, 0x09, 0x34, 0x12, 1, 0}));

    auto& comment = AddExtension<TGIFCommentExtension>(frame);
    comment.CommentLines() = {"ab", "", "c"};
    // Each line is a sub-block, and the empty line gives none, since a zero length would end the
    // data.
    EXPECT_EQ(SaveItem(comment), (Bytes{0x21, 0xFE, 2, 'a', 'b', 1, 'c', 0}));

    auto& text = AddExtension<TGIFTextExtension>(frame);
    text.TextBlock() = {12, 0x0102, 3, 4, 5, 6, 7, 8, 9};
    text.TextLines() = {"hi"};
    // Block size 12, then four 16-bit fields low byte first (0x0102 as 2, 1), then the four single
    // bytes 6 to 9, then the line as a sub-block.
    EXPECT_EQ(SaveItem(text),
              (Bytes{0x21, 0x01, 12, 2, 1, 3, 0, 4, 0, 5, 0, 6, 7, 8, 9, 2, 'h', 'i', 0}));

    auto& loop = AddExtension<TGIFAppExtNSLoop>(frame);
    loop.SetLoopCount(0x0203);
    const Bytes identity{11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    Bytes expected{0x21, 0xFF};
    expected.insert(expected.end(), identity.begin(), identity.end());
    expected.insert(expected.end(), {3, 1, 3, 2, 0});
    // Loop sub-block: length 3, id 1, then the count 0x0203 as 3, 2.
    EXPECT_EQ(SaveItem(loop), expected);
    loop.SetBufferLength(0x01020304);
    // Drops the terminator, so the buffer sub-block (length 5, id 2, 0x01020304 low byte first)
    // can follow the loop sub-block.
    expected.pop_back();
    expected.insert(expected.end(), {5, 2, 4, 3, 2, 1, 0});
    EXPECT_EQ(SaveItem(loop), expected);

    auto& raw = AddExtension<TGIFUnknownAppExtension>(frame);
    raw.AppIdentity() = MakeAppIdentity("ABCDEFGH123");
    raw.DataBlocks().emplace_back(2);
    raw.DataBlocks().back().BlockBytes()[1] = 9;
    raw.DataBlocks().emplace_back(0);  // an empty block must not end the data early
    raw.DataBlocks().emplace_back(1);
    expected = {0x21, 0xFF, 11,  'A', 'B', 'C', 'D', 'E', 'F', 'G',
                'H',  '1',  '2', '3', 2,   0,   9,   1,   0,   0};
    // The empty block is skipped, so the blocks of 2 and 1 bytes are followed by a single
    // terminator.
    EXPECT_EQ(SaveItem(raw), expected);

    // Read back, the frame has the same extensions and writes the same bytes again.
    const Bytes file = test::Saved(document);
    TGIFImage copy;
    ASSERT_EQ(test::Load(copy, file).Error, "");
    // The control, comment, text, loop and raw application extensions all come back.
    EXPECT_EQ(copy.Frames().ItemAt(0).FrameExtensions().ItemCount(), 5);
    EXPECT_EQ(test::Saved(copy), file);
}

TEST(GIFWriter, AFrameWithoutAnImageKeepsOnlyItsExtensions) {
    TGIFImage document;
    AddFrame(document, 1, 1, 2);
    auto owned = std::make_unique<TGIFSubImage>(&document);
    // This frame never gets bounds or pixels, so only its extension is written.
    AddExtension<TGIFCommentExtension>(*owned).CommentLines() = {"end"};
    document.Frames().Append(std::move(owned));
    const Bytes file = test::Saved(document);
    const Bytes tail{0x21, 0xFE, 3, 'e', 'n', 'd', 0, 0x3B};
    // The file must end with the comment and the trailer, with no image descriptor between them.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), file.rbegin()));
    const auto decoded = test::GiflibDecodeFile(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Frames.size(), 1u);
    // giflib reads one image and then the comment as an extension after the last image.
    EXPECT_EQ(decoded->TrailingExtensions.size(), 1u);
}

TEST(GIFWriter, SavingReportsProgressAfterEachFrameAndEndsOnEveryPath) {
    TGIFImage document;
    std::vector<std::pair<TProgressStage, int>> reports;
    std::vector<const TObject*> senders;
    document.OnProgress = [&reports, &senders](const TObject& sender, TProgressStage stage,
                                               std::uint8_t percent, bool, const TRect&,
                                               const std::string& message) {
        EXPECT_EQ(message, giftexts::Saving);
        reports.emplace_back(stage, percent);
        senders.push_back(&sender);
    };
    TMemoryStream stream;
    // With no frames the save fails, yet the report still starts and ends, both at 0.
    EXPECT_NE(ErrorOf([&] { document.SaveToStream(stream); }), "");
    using enum TProgressStage;
    EXPECT_EQ(reports,
              (std::vector<std::pair<TProgressStage, int>>{{psStarting, 0}, {psEnding, 0}}));

    reports.clear();
    senders.clear();
    for (int i = 0; i < 3; ++i) {
        AddFrame(document, 1, 1, 2);
    }
    const TGIFImage& saved = document;
    // The save runs through a const reference.
    saved.SaveToStream(stream);
    // Three frames report after each one: 1 * 100 / 3 rounds to 33 and 2 * 100 / 3 to 67.
    EXPECT_EQ(
        reports,
        (std::vector<std::pair<TProgressStage, int>>{
            {psStarting, 0}, {psRunning, 33}, {psRunning, 67}, {psRunning, 100}, {psEnding, 100}}));
    // The document opens and closes the report; its frame list reports each frame.
    const TObject* frames = &saved.Frames();
    EXPECT_EQ(senders, (std::vector<const TObject*>{&saved, frames, frames, frames, &saved}));
}

TEST(GIFWriter, AFailedSaveToFileLeavesTheOldFile) {
    const test::TempDir folder;
    const std::string name = folder.File("kept.gif").string();
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document, 2, 1, 2);
    document.SaveToFile(name);
    TGIFImage loaded;
    loaded.LoadFromFile(name);
    EXPECT_EQ(test::Saved(loaded), test::Saved(document));

    // 9 lies outside the 2-entry table, so the save fails.
    frame.PixelData()[1] = 9;  // not in the table
    EXPECT_EQ(ErrorOf([&] { document.SaveToFile(name); }), giftexts::ColorNotInTable);
    loaded.LoadFromFile(name);
    // The file still holds the first save, where pixel 1 was 0.
    EXPECT_EQ(loaded.Frames().ItemAt(0).PixelData()[1], 0);
}

TEST(GIFWriter, RunCostHelpers) {
    const std::pair<int, int> roots[] = {{0, 0},  {1, 1},  {2, 1},  {3, 1},    {4, 2},
                                         {15, 3}, {16, 4}, {99, 9}, {100, 10}, {1000000, 1000}};
    for (const auto& [x, root] : roots) {
        // The floor of the square root: 15 gives 3 and 16 gives 4.
        EXPECT_EQ(TRLEEncoder::IntegerSquareRoot(x), root) << x;
    }
    // 10 = 1 + 2 + 3 + 4; with runs of at most 3: 1 + 2 + 3, then 1 + 2 + 1.
    EXPECT_EQ(TRLEEncoder::TriangleCost(10, 4), 4);
    EXPECT_EQ(TRLEEncoder::TriangleCost(10, 3), 6);
    EXPECT_EQ(TRLEEncoder::TriangleCost(0, 5), 0);
    EXPECT_EQ(TRLEEncoder::TriangleCost(1, 4089), 1);
}

}  // namespace
}  // namespace pixmoor
