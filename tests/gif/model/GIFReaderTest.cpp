/*
 * Tests how a GIF document is loaded from bytes: finding the signature, the loop over blocks
 * between frames, errors and warnings, reading extensions, the fill of pixels that image data
 * leaves unset, progress reports and short reads. Files are built with GIFBytes or read from
 * fixtures, then loaded through test::Load, whose result carries the error text, the warnings and
 * the stream position after the load. An error ends the load, keeps the frames already read and
 * puts the stream back where it started, while a warning lets the load go on. One check also
 * compares the decoded pixels with giflib's decoding of the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFCommentExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::GIFBytes;
using Texts = std::vector<std::string>;

// A 2x2 image whose codes give the pixels 1, 2, 3, 0.
GIFBytes& TwoByTwo(GIFBytes& gif) {
    // Clear code 4 opens the data at minimum code size 2, the four pixel codes follow, and end
    // code 5 closes it; the image sits at 0,0, so it fits the 2x2 screen.
    return gif.Image(0, 0, 2, 2).Codes(2, {4, 1, 2, 3, 0, 5});
}

// Two identical frames on a 2x2 screen, then the trailer; the second frame's pixels show that the
// loader got past the first.
Bytes TwoFrames() {
    GIFBytes gif(2, 2);
    TwoByTwo(gif);
    TwoByTwo(gif);
    return gif.Trailer().Data();
}

struct SignatureCase {
    const char* Name;
    Bytes File;
};

// Each accepted variant must load without warnings and still reach both frames; only changing the
// first letter makes the load fail.
TEST(GIFReader, SignatureIsFoundAtTheStartOrFourBytesOnAndVersionIsNotChecked) {
    const Bytes plain = TwoFrames();
    // Four bytes ahead of the signature: the reader must look for it there as well as at offset 0.
    Bytes prefixed{1, 2, 3, 4};
    prefixed.insert(prefixed.end(), plain.begin(), plain.end());
    Bytes lower = plain;
    // copy_n takes three characters and leaves out the literal's terminating zero, so only
    // signature bytes change.
    std::copy_n("gif", 3, lower.begin());
    Bytes otherVersion = plain;
    // Bytes 3 to 5 hold the version, and letters there must still load.
    std::copy_n("xyz", 3, otherVersion.begin() + 3);
    for (const SignatureCase& c : std::vector<SignatureCase>{
             {"prefixed", prefixed}, {"lower case", lower}, {"version xyz", otherVersion}}) {
        TGIFImage document;
        const test::LoadResult result = test::Load(document, c.File);
        EXPECT_EQ(result.Error, "") << c.Name;
        EXPECT_TRUE(result.Warnings.empty()) << c.Name;
        ASSERT_EQ(document.Frames().ItemCount(), 2) << c.Name;
        EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(1)), (Bytes{1, 2, 3, 0})) << c.Name;
    }
    Bytes bad = plain;
    // The first letter is wrong and there is no prefix, so neither place holds a signature.
    bad[0] = 'X';
    TGIFImage document;
    EXPECT_EQ(test::Load(document, bad).Error, giftexts::InvalidSignature);
}

struct FrameLoopCase {
    const char* Name;
    Bytes File;
    int Frames;
    Texts Warnings;
};

TEST(GIFReader, FrameLoopToleratesWhatLiesBetweenFrames) {
    // A missing trailer is not even a warning; the frame read before the data ends is kept.
    GIFBytes noTrailer(2, 2);
    TwoByTwo(noTrailer);
    GIFBytes zeros(2, 2);
    // Three zero bytes sit between the frames; the loop skips them silently and still finds the
    // second frame.
    TwoByTwo(zeros).Raw({0, 0, 0});
    TwoByTwo(zeros).Trailer();
    GIFBytes stray(2, 2);
    // A byte that starts no known block gives two warnings and ends the loop there, so the second
    // frame is never read.
    TwoByTwo(stray).Raw({0x99});
    TwoByTwo(stray).Trailer();
    GIFBytes wrongTrailer(2, 2);
    // 0x3A, one below the trailer byte, is treated as an unknown block like the stray byte and
    // gives the same two warnings.
    TwoByTwo(wrongTrailer).Raw({0x3B - 1});
    const std::vector<FrameLoopCase> cases{
        {"no trailer", noTrailer.Data(), 1, {}},
        {"zero bytes between frames", zeros.Data(), 2, {}},
        {"stray byte", stray.Data(), 1, {giftexts::UnknownBlockType, giftexts::InvalidTrailer}},
        {"unknown block",
         wrongTrailer.Data(),
         1,
         {giftexts::UnknownBlockType, giftexts::InvalidTrailer}},
    };
    for (const FrameLoopCase& c : cases) {
        TGIFImage document;
        const test::LoadResult result = test::Load(document, c.File);
        EXPECT_EQ(result.Error, "") << c.Name;
        EXPECT_EQ(result.Warnings, c.Warnings) << c.Name;
        EXPECT_EQ(document.Frames().ItemCount(), c.Frames) << c.Name;
    }
}

TEST(GIFReader, ExtensionsBeforeTheTrailerFormAFrameWithoutImage) {
    GIFBytes gif(2, 2);
    // The comment follows the last image, so the reader makes a second frame with no pixels that
    // holds only the extension.
    TwoByTwo(gif).Comment("bye").Trailer();
    TGIFImage document;
    EXPECT_EQ(test::Load(document, gif.Data()).Error, "");
    ASSERT_EQ(document.Frames().ItemCount(), 2);
    const TGIFSubImage& last = document.Frames().ItemAt(1);
    EXPECT_TRUE(last.IsEmpty());
    ASSERT_EQ(last.FrameExtensions().ItemCount(), 1);
    const auto& comment =
        dynamic_cast<const TGIFCommentExtension&>(last.FrameExtensions().ItemAt(0));
    EXPECT_EQ(comment.CommentLines(), Texts{"bye"});
}

struct ErrorCase {
    const char* Name;
    Bytes File;
    const char* Error;
    int FramesKept;
};

// Each file sits after three filler bytes and is read from position 3, so the test can tell a
// rewind to where the load began from a rewind to the start of the stream.
TEST(GIFReader, ErrorsEndTheLoadKeepEarlierFramesAndRewindTheStream) {
    // Appends the bytes after one good 2x2 frame, so each failure comes after a frame that is
    // kept.
    const auto after = [](const Bytes& tail) {
        GIFBytes gif(2, 2);
        return TwoByTwo(gif).Raw(tail).Data();
    };
    // A 2 x 1 image whose Image Data has that minimum code size and those codes.
    const auto twoPixelImage = [](int minCodeSize, const std::vector<int>& codes) {
        // Descriptor: left 0, top 0, width 2 and height 1 as little-endian words, a packed byte of
        // 0 for no local table, then the minimum code size.
        Bytes image{0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, static_cast<std::uint8_t>(minCodeSize)};
        // The codes are packed and cut into sub-blocks of at most 255 bytes; the zero pushed after
        // them is the block terminator.
        test::AppendSubBlocks(image, test::PackCodes(minCodeSize, codes), 255);
        image.push_back(0);
        return image;
    };
    // An application block size of 9 is refused, though sizes 10 and 12 load in the next test. The
    // NETSCAPE2.0 loop sub-block needs length 3 and the buffer sub-block length 5, so lengths 2
    // and 4 are invalid data. Packed byte 0x81 asks for a local table of 4 entries, 12 bytes, of
    // which only 3 are given.
    const std::vector<ErrorCase> cases{
        {"unknown label", after({0x21, 0x02, 0}), giftexts::UnknownExtensionType, 1},
        {"app block size 9", after({0x21, 0xFF, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}),
         giftexts::UnsupportedAppBlockSize, 1},
        {"short loop sub-block",
         after({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 2, 1, 5, 0}),
         giftexts::InvalidData, 1},
        {"short buffer sub-block", after({0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                          'E',  '2',  '.', '0', 4,   2,   1,   2,   3,   0}),
         giftexts::InvalidData, 1},
        {"loop sub-block cut",
         after({0x21, 0xFF, 11, 'A', 'N', 'I', 'M', 'E', 'X', 'T', 'S', '1', '.', '0', 3, 1}),
         giftexts::PrematureEnd, 1},
        {"app block size missing", after({0x21, 0xFF}), giftexts::PrematureEnd, 1},
        {"descriptor cut", after({0x2C, 0, 0, 0}), giftexts::PrematureEnd, 1},
        {"local table cut", after({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x81, 1, 2, 3}),
         giftexts::PrematureEnd, 1},
        {"code size 12", after({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 12, 1, 0, 0}),
         giftexts::UnsupportedCodeSize, 1},
        // Pixels have 8 bits at most; codes such as 300 or 2047 would be read as pixel
        // values from beyond the table of the 256 pixel codes.
        {"code size 9", after(twoPixelImage(9, {512, 300, 1, 513})), giftexts::UnsupportedCodeSize,
         1},
        {"code size 10", after(twoPixelImage(10, {1024, 700, 1025})), giftexts::UnsupportedCodeSize,
         1},
        {"code size 11", after(twoPixelImage(11, {2048, 2047, 300, 2049})),
         giftexts::UnsupportedCodeSize, 1},
        {"plain text header cut", after({0x21, 0x01, 12, 0, 0}), giftexts::PrematureEnd, 1},
        {"screen cut", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0}, giftexts::PrematureEnd, 0},
    };
    for (const ErrorCase& c : cases) {
        Bytes file{7, 7, 7};
        file.insert(file.end(), c.File.begin(), c.File.end());
        TMemoryStream stream(file);
        // The stream starts past the filler, and PositionAfter must come back to 3.
        stream.SetPosition(3);
        TGIFImage document;
        const test::LoadResult result = test::Load(document, stream);
        EXPECT_EQ(result.Error, c.Error) << c.Name;
        EXPECT_EQ(result.PositionAfter, 3) << c.Name;
        // Only the screen-cut case keeps no frame, because it fails before any frame exists.
        EXPECT_EQ(document.Frames().ItemCount(), c.FramesKept) << c.Name;
    }
}

// Identities of block size 10 and 12 become unknown application extensions that keep their data
// blocks; the 11-byte NETSCAPE2.0 identity becomes the loop extension.
TEST(GIFReader, ApplicationExtensionsByBlockSizeAndIdentity) {
    GIFBytes gif(2, 2);
    // Ten identity bytes: the held identity is padded to 11 with a zero, which index 10 checks.
    gif.Raw({0x21, 0xFF, 10, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', '1', '2', 2, 9, 9, 0});
    // Loop sub-block 3, 1 gives the count 5 from bytes 5, 0 (low byte first); buffer sub-block 5,
    // 2 carries bytes 0, 1, 0, 0, which is 256.
    gif.Raw({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.',
             '0',  3,    1,  5,   0,   5,   2,   0,   1,   0,   0,   0});
    // Twelve identity bytes: the extension still loads, 'X' leads its identity, and the sub-block
    // after it holds the single byte 4.
    gif.Raw({0x21, 0xFF, 12, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', '1', '.', '0', 'z', 1, 4, 0});
    TwoByTwo(gif).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    ASSERT_EQ(result.Error, "");
    const TGIFExtensionList& extensions = document.Frames().ItemAt(0).FrameExtensions();
    ASSERT_EQ(extensions.ItemCount(), 3);
    const auto& raw = dynamic_cast<const TGIFUnknownAppExtension&>(extensions.ItemAt(0));
    EXPECT_EQ(raw.AppIdentity()[9], '2');
    EXPECT_EQ(raw.AppIdentity()[10], 0);
    ASSERT_EQ(raw.DataBlocks().size(), 1u);
    EXPECT_EQ(raw.DataBlocks()[0].BlockLength(), 2);
    const auto& loop = dynamic_cast<const TGIFAppExtNSLoop&>(extensions.ItemAt(1));
    EXPECT_EQ(loop.LoopCount(), 5);
    EXPECT_EQ(loop.BufferLength(), 256u);
    const auto& oversized = dynamic_cast<const TGIFUnknownAppExtension&>(extensions.ItemAt(2));
    EXPECT_EQ(oversized.AppIdentity()[0], 'X');
    ASSERT_EQ(oversized.DataBlocks().size(), 1u);
    EXPECT_EQ(oversized.DataBlocks()[0].BlockBytes()[0], 4);
}

TEST(GIFReader, TransparentFillShowsWherePixelDataEndsEarly) {
    GIFBytes gif(2, 2, 8);
    // Only code 1 comes before the end code, so one pixel is decoded and the other three keep the
    // fill, here the transparent index 5; a proper end code means no warning.
    gif.Control(true, 5).Image(0, 0, 2, 2).Codes(2, {4, 1, 5}).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    EXPECT_EQ(result.Error, "");
    EXPECT_TRUE(result.Warnings.empty());
    EXPECT_TRUE(document.Frames().ItemAt(0).HasTransparency());
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)), (Bytes{1, 5, 5, 5}));
}

TEST(GIFReader, ZeroSizedImageTakesTheScreenSize) {
    GIFBytes gif(40, 30);
    // A width of 0 makes the frame take the 40x30 screen size, with an ExceedsScreen warning, and
    // its buffer then holds 40 * 30 = 1200 pixels.
    gif.Image(0, 0, 0, 7).Codes(2, {4, 1, 5}).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    EXPECT_EQ(result.Warnings, Texts{giftexts::ExceedsScreen});
    const TGIFSubImage& frame = document.Frames().ItemAt(0);
    EXPECT_EQ(frame.FrameWidth(), 40);
    EXPECT_EQ(frame.FrameHeight(), 30);
    EXPECT_EQ(frame.DataSize(), 1200u);
}

TEST(GIFReader, DamagedImageDataWarnsAndKeepsTheFill) {
    GIFBytes overlong(2, 2);
    // 2 is the minimum code size and 200 the length of a sub-block the file does not hold; only
    // the packed codes follow, with no terminator and no trailer.
    overlong.Control(true, 3).Image(0, 0, 2, 2).Raw({2, 200}).Raw(test::PackCodes(2, {4, 1, 2}));
    GIFBytes early(4, 4);
    // The codes stop with no end code before the terminator, so the decoder runs out of bits with
    // 14 of the 16 pixels unset.
    early.Control(true, 7).Image(0, 0, 4, 4).Codes(2, {4, 1, 2}).Trailer();
    for (const auto& [name, file, warning] :
         std::vector<std::tuple<const char*, Bytes, const char*>>{
             {"sub-block longer than the file", overlong.Data(), giftexts::PrematureEnd},
             {"terminator before the end code", early.Data(), giftexts::BitBufferUnderrun}}) {
        TGIFImage document;
        const test::LoadResult result = test::Load(document, file);
        EXPECT_EQ(result.Error, "") << name;
        EXPECT_NE(std::find(result.Warnings.begin(), result.Warnings.end(), warning),
                  result.Warnings.end())
            << name;
        // Decoded pixels 1 and 2 stay, and the last pixel shows the fill with the control
        // extension's transparent index.
        const Bytes pixels = test::PixelsOf(document.Frames().ItemAt(0));
        EXPECT_EQ(pixels[0], 1) << name;
        EXPECT_EQ(pixels[1], 2) << name;
        EXPECT_EQ(pixels.back(), document.Frames().ItemAt(0).ControlExtension()->TransparentIndex())
            << name;
    }
}

// The file gif/README.md walks through byte by byte.
TEST(GIFReader, TheReadmeFileDecodesAsItsWalkthroughSays) {
    // The checks below cover the frame's pixels, its delay, the global colour at index 2 and
    // giflib's reading of these same bytes.
    const Bytes file{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x91, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x21,
                     0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02,
                     0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x4C, 0x14, 0x05, 0x00, 0x3B};
    TGIFImage document;
    const test::LoadResult result = test::Load(document, file);
    EXPECT_EQ(result.Error, "");
    EXPECT_TRUE(result.Warnings.empty());
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    const TGIFSubImage& frame = document.Frames().ItemAt(0);
    EXPECT_EQ(test::PixelsOf(frame), (Bytes{1, 1, 2, 1}));
    EXPECT_EQ(frame.ControlExtension()->Delay(), 10);
    EXPECT_EQ(document.GlobalColors().ColorAt(2), RGB(0xFF, 0, 0));
    // PackCodes must give exactly the three data bytes that follow the sub-block length 3 in the
    // file above.
    EXPECT_EQ(test::PackCodes(2, {4, 1, 1, 2, 1, 5}), (Bytes{0x4C, 0x14, 0x05}));
    const auto giflib = test::GiflibDecode(file);
    ASSERT_TRUE(giflib);
    EXPECT_EQ((*giflib)[0].Pixels, test::PixelsOf(frame));
}

TEST(GIFReader, WarningsWithoutAHandlerAreDropped) {
    GIFBytes gif(2, 2);
    // This load bypasses test::Load, so nothing collects warnings; the stray byte must neither
    // throw nor lose the frame before it.
    TwoByTwo(gif).Raw({0x99});
    TGIFImage document;
    TMemoryStream stream(gif.Data());
    document.LoadFromStream(stream);
    EXPECT_EQ(document.Frames().ItemCount(), 1);
}

TEST(GIFReader, ProgressStartsRunsPerFrameAndEndsOnEveryPath) {
    struct Report {
        const TObject* Sender;
        TProgressStage Stage;
        int Percent;
        std::string Message;
    };
    std::vector<Report> reports;
    TGIFImage document;
    // The handler records each call, and the rectangle is empty in every report.
    document.OnProgress = [&reports](const TObject& sender, TProgressStage stage,
                                     std::uint8_t percent, bool, const TRect& rect,
                                     const std::string& message) {
        EXPECT_EQ(rect, (TRect{0, 0, 0, 0}));
        reports.push_back({&sender, stage, percent, message});
    };
    const Bytes file = TwoFrames();
    test::Load(document, file);
    // One start, one report per frame and one end, so two frames give four reports.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].Stage, TProgressStage::psStarting);
    EXPECT_EQ(reports[0].Sender, &document);
    EXPECT_EQ(reports[1].Stage, TProgressStage::psRunning);
    EXPECT_EQ(reports[1].Sender, &document.Frames());
    // The second frame ends one byte before the end of the file, because only the trailer is left,
    // and the share is rounded to nearest; for a 50-byte file that is 49 * 100 / 50 + 0.5 = 98.5,
    // so 98.
    EXPECT_EQ(reports[2].Percent, static_cast<int>((file.size() - 1) * 100.0 / file.size() + 0.5));
    EXPECT_EQ(reports[3].Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports[3].Percent, 100);
    EXPECT_EQ(reports[3].Message, giftexts::Loading);

    reports.clear();
    // Three bytes fail before any frame, yet the report still starts and ends, the end at 0 per
    // cent.
    test::Load(document, Bytes{'G', 'I', 'F'});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports[1].Percent, 0);
}

// A stream that hands out at most a few bytes per read, as pipes and sockets do.
class TTrickleStream : public TMemoryStream {
public:
    using TMemoryStream::TMemoryStream;
    // Caps every read at 3 bytes, so the loader must keep reading until it has what it asked for.
    std::int64_t Read(void* buffer, std::int64_t count) override {
        return TMemoryStream::Read(buffer, std::min<std::int64_t>(count, 3));
    }
};

Bytes ReadFixture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// The same file loaded whole and through 3-byte reads must give the same warnings, the same error
// and the same pixels in every frame, including a cut file.
TEST(GIFReader, ShortReadsGiveTheSameDocument) {
    for (const char* name : {"wuffs/muybridge.gif", "wuffs/hippopotamus.interlaced.truncated.gif",
                             "wuffs/artificial-gif/pixel-data-none.gif", "wuffs/hat.gif"}) {
        const Bytes file = ReadFixture(test::FixturePath(name));
        TGIFImage whole;
        const test::LoadResult expected = test::Load(whole, file);
        TTrickleStream trickle(file);
        TGIFImage pieces;
        const test::LoadResult got = test::Load(pieces, trickle);
        EXPECT_EQ(got.Warnings, expected.Warnings) << name;
        EXPECT_EQ(got.Error, expected.Error) << name;
        ASSERT_EQ(pieces.Frames().ItemCount(), whole.Frames().ItemCount()) << name;
        for (int i = 0; i < whole.Frames().ItemCount(); ++i) {
            EXPECT_EQ(test::PixelsOf(pieces.Frames().ItemAt(i)),
                      test::PixelsOf(whole.Frames().ItemAt(i)))
                << name << " frame " << i;
        }
    }
}

TEST(GIFReader, EveryCutOfAFileLoadsOrFailsCleanly) {
    for (const char* name : {"wuffs/animated-red-blue.gif", "wuffs/hippopotamus.interlaced.gif",
                             "wuffs/artificial-gif/multiple-loop-counts.gif"}) {
        const Bytes file = ReadFixture(test::FixturePath(name));
        // Every length from 0 to size - 1 is a strict prefix, so no load sees the file's last
        // byte.
        for (std::size_t length = 0; length < file.size(); ++length) {
            TGIFImage document;
            const test::LoadResult result =
                test::Load(document, Bytes(file.begin(), file.begin() + length));
            // A prefix may load without error, since a missing trailer is tolerated; only failed
            // loads must have rewound the stream to 0.
            if (!result.Error.empty()) {
                EXPECT_EQ(result.PositionAfter, 0) << name << " cut at " << length;
            }
        }
    }
}

}  // namespace
}  // namespace pixmoor
