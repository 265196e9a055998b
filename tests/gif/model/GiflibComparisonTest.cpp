/*
 * Checks the GIF reader and writer against giflib over every `.gif` fixture in two folders.
 * `FixtureGifs` gathers the files in a fixed order and `ReadAll` loads their bytes. The first test
 * compares each non-empty frame's position, size and pixels with giflib's decode. The second cuts
 * the image data into short sub-blocks and expects the same result as the untouched file. The
 * third saves each loadable fixture with both pixel codings, then expects giflib to read the
 * output as the same file and a reload and resave to reproduce the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// `directory_iterator` does not descend into subfolders, so the nested folder is listed on its
// own; only entries whose extension is exactly `.gif` are kept.
std::vector<std::filesystem::path> FixtureGifs() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"wuffs", "wuffs/artificial-gif"}) {
        for (const auto& entry : std::filesystem::directory_iterator(test::FixturePath(folder))) {
            if (entry.path().extension() == ".gif") {
                files.push_back(entry.path());
            }
        }
    }
    // Sorting fixes the order in which fixtures are tested, whatever order the directory listing
    // yields.
    std::sort(files.begin(), files.end());
    return files;
}

test::Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep the declaration from being parsed as a function declaration; a
    // file that fails to open gives an empty byte vector.
    return test::Bytes((std::istreambuf_iterator<char>(in)), {});
}

// Frames that giflib decodes have exactly giflib's indices; frames that only carry
// extensions (before the trailer) have no counterpart there. Returns how many frames were
// compared (none when giflib refuses the file).
int ExpectFramesAsGiflibDecodesThem(const test::Bytes& bytes) {
    TGIFImage document;
    // Our reader runs on every file, even those giflib refuses; its error text only annotates the
    // count mismatch below.
    const test::LoadResult result = test::Load(document, bytes);
    const auto expected = test::GiflibDecode(bytes);
    // Files giflib refuses are skipped, and 0 keeps the caller's total limited to frames actually
    // compared.
    if (!expected) {
        return 0;
    }
    // Extension-only frames are dropped so that position i lines up with giflib's i-th image:
    // frames [image, extensions only, image] become [0, 2], matching giflib's 0 and 1.
    std::vector<const TGIFSubImage*> images;
    for (int i = 0; i < document.Frames().ItemCount(); ++i) {
        if (!document.Frames().ItemAt(i).IsEmpty()) {
            images.push_back(&document.Frames().ItemAt(i));
        }
    }
    EXPECT_EQ(images.size(), expected->size()) << result.Error;
    int compared = 0;
    // On a count mismatch the frames are still compared over the shorter prefix.
    for (std::size_t i = 0; i < std::min(images.size(), expected->size()); ++i) {
        const TGIFSubImage& frame = *images[i];
        const test::GiflibFrame& theirs = (*expected)[i];
        EXPECT_EQ(frame.FrameLeft(), theirs.Left);
        EXPECT_EQ(frame.FrameTop(), theirs.Top);
        EXPECT_EQ(frame.FrameWidth(), theirs.Width);
        EXPECT_EQ(frame.FrameHeight(), theirs.Height);
        EXPECT_TRUE(test::PixelsOf(frame) == theirs.Pixels) << "frame " << i;
        ++compared;
    }
    return compared;
}

TEST(GiflibComparison, EveryFixtureFrameMatchesGiflib) {
    const auto files = FixtureGifs();
    // Requiring more than 20 files makes a missing fixture folder fail instead of passing with
    // nothing checked.
    ASSERT_GT(files.size(), 20u);
    int compared = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        compared += ExpectFramesAsGiflibDecodesThem(ReadAll(file));
    }
    EXPECT_GT(compared, 100);
}

// GIF allows image data sub-blocks of any length from 1 to 255, so a code may span
// several of them: every fixture cut into short sub-blocks decodes to the same pixels
// and warnings as the original, and as giflib decodes it.
TEST(GiflibComparison, ImageDataInShortSubBlocksDecodesAsTheOriginal) {
    int rewritten = 0;
    for (const auto& file : FixtureGifs()) {
        const test::Bytes original = ReadAll(file);
        TGIFImage expected;
        // The baseline is our own reader on the unmodified bytes, so errors and warnings must
        // survive the re-split unchanged.
        const test::LoadResult expectedResult = test::Load(expected, original);
        // Sizes 1, 2 and 3 force codes across sub-block boundaries; 255 is the largest length a
        // sub-block can have.
        for (const int blockSize : {1, 2, 3, 255}) {
            SCOPED_TRACE(file.filename().string() + " in sub-blocks of " +
                         std::to_string(blockSize));
            const std::optional<test::Bytes> bytes =
                test::WithImageSubBlocksOf(original, blockSize);
            // When no rewritten bytes come back for a size, that size is skipped and not counted.
            if (!bytes) {
                continue;
            }
            TGIFImage document;
            const test::LoadResult result = test::Load(document, *bytes);
            EXPECT_EQ(result.Error, expectedResult.Error);
            EXPECT_EQ(result.Warnings, expectedResult.Warnings);
            // An `ASSERT` here returns from the whole test, so a frame count mismatch stops the
            // remaining fixtures too.
            ASSERT_EQ(document.Frames().ItemCount(), expected.Frames().ItemCount());
            for (int i = 0; i < document.Frames().ItemCount(); ++i) {
                EXPECT_TRUE(test::PixelsOf(document.Frames().ItemAt(i)) ==
                            test::PixelsOf(expected.Frames().ItemAt(i)))
                    << "frame " << i;
            }
            // The returned count is ignored; only the expectations inside matter here.
            ExpectFramesAsGiflibDecodesThem(*bytes);
            ++rewritten;
        }
    }
    // More than 80 rewrites means more than 20 fixtures were rewritten at all four sizes.
    EXPECT_GT(rewritten, 4 * 20);
}

void ExpectSameExtensions(const std::vector<test::GiflibExtensionBlock>& written,
                          const std::vector<test::GiflibExtensionBlock>& original) {
    // This `ASSERT` returns only from this helper, so the caller goes on to its next comparison.
    ASSERT_EQ(written.size(), original.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].Function, original[i].Function) << "block " << i;
        EXPECT_TRUE(written[i].Bytes == original[i].Bytes) << "block " << i;
    }
}

void ExpectSameFile(const test::GiflibFile& written, const test::GiflibFile& original) {
    EXPECT_EQ(written.Width, original.Width);
    EXPECT_EQ(written.Height, original.Height);
    EXPECT_EQ(written.BackgroundIndex, original.BackgroundIndex);
    EXPECT_EQ(written.AspectByte, original.AspectByte);
    EXPECT_TRUE(written.GlobalColors == original.GlobalColors);
    ASSERT_EQ(written.Frames.size(), original.Frames.size());
    for (std::size_t i = 0; i < written.Frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const test::GiflibFrame& ours = written.Frames[i];
        const test::GiflibFrame& theirs = original.Frames[i];
        // Comparing one tuple reports all five fields together when any of them differs.
        EXPECT_EQ(
            std::tie(ours.Left, ours.Top, ours.Width, ours.Height, ours.Interlaced),
            std::tie(theirs.Left, theirs.Top, theirs.Width, theirs.Height, theirs.Interlaced));
        EXPECT_TRUE(ours.Pixels == theirs.Pixels);
        EXPECT_TRUE(ours.LocalColors == theirs.LocalColors);
        ExpectSameExtensions(ours.Extensions, theirs.Extensions);
    }
    // Extensions after the last image are compared separately from the per-frame ones.
    ExpectSameExtensions(written.TrailingExtensions, original.TrailingExtensions);
}

// A frame with its own table may use its entries; one without, any index of the widest
// table in the document.
bool HasPixelOutsideItsTable(const TGIFImage& document) {
    for (int i = 0; i < document.Frames().ItemCount(); ++i) {
        const TGIFSubImage& frame = document.Frames().ItemAt(i);
        // With no local table, the global size is `1 << PixelBits`: with `PixelBits` 3, indices 0
        // to 7 pass and any pixel of 8 makes this return true.
        const int colors = frame.LocalColors().Count() > 0 ? frame.LocalColors().Count()
                                                           : 1 << document.PixelBits();
        const test::Bytes pixels = test::PixelsOf(frame);
        if (std::any_of(pixels.begin(), pixels.end(), [colors](int p) { return p >= colors; })) {
            return true;
        }
    }
    return false;
}

// Every fixture, written back by each coder, is the same file to giflib as the original
// whenever giflib reads the original; and our reader gets back what was written, so a
// second save gives the same bytes.
TEST(GiflibComparison, EveryFixtureWrittenBackIsTheSameFileToGiflib) {
    int compared = 0;
    for (const auto& file : FixtureGifs()) {
        const test::Bytes original = ReadAll(file);
        TGIFImage document;
        // Only fixtures our reader loads without error and to a non-empty document are written
        // back.
        if (!test::Load(document, original).Error.empty() || document.IsEmpty()) {
            continue;
        }
        // This may be empty; the written file is still checked for readability and for a stable
        // round trip.
        const auto expected = test::GiflibDecodeFile(original);
        for (const TPixelCoding coding : {TPixelCoding::pcLZW, TPixelCoding::pcRunLength}) {
            SCOPED_TRACE(file.filename().string() +
                         (coding == TPixelCoding::pcLZW ? " LZW" : " RLE"));
            // The same loaded document is saved once per coding.
            document.PixelCoding = coding;
            TMemoryStream written;
            // A pixel outside its table must make the save fail with `ColorNotInTable`, and
            // nothing more is checked for that coding.
            if (HasPixelOutsideItsTable(document)) {
                EXPECT_EQ(test::ErrorOf([&] { document.SaveToStream(written); }),
                          giftexts::ColorNotInTable);
                continue;
            }
            document.SaveToStream(written);
            const auto decoded = test::GiflibDecodeFile(written.Bytes());
            ASSERT_TRUE(decoded) << "giflib refuses what we wrote";
            // A comparison with giflib's view of the original happens only when giflib read the
            // original.
            if (expected) {
                ExpectSameFile(*decoded, *expected);
                ++compared;
            }
            TGIFImage copy;
            // The copy gets the same coding so that its save is comparable byte for byte with
            // `written`.
            copy.PixelCoding = coding;
            ASSERT_EQ(test::Load(copy, written.Bytes()).Error, "");
            ASSERT_EQ(copy.Frames().ItemCount(), document.Frames().ItemCount());
            for (int i = 0; i < copy.Frames().ItemCount(); ++i) {
                EXPECT_TRUE(test::PixelsOf(copy.Frames().ItemAt(i)) ==
                            test::PixelsOf(document.Frames().ItemAt(i)))
                    << "frame " << i;
            }
            TMemoryStream again;
            copy.SaveToStream(again);
            EXPECT_TRUE(again.Bytes() == written.Bytes());
        }
    }
    // More than 40 comparisons are expected, counting each file once per coding.
    EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace pixmoor
