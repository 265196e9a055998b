#include <gtest/gtest.h>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "gif/model/InterlaceOrder.h"
#include "tests/gif/model/GIFBytes.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::GIFBytes;

TEST(LZWDecoder, AFullTableKeepsTwelveBitCodesWithoutAClear) {
    // 6000 single-pixel codes: the table fills at 4096 entries and codes stay 12 bits wide.
    std::vector<int> codes{4};
    Bytes expected;
    for (int i = 0; i < 6000; ++i) {
        codes.push_back(i % 4);
        expected.push_back(static_cast<std::uint8_t>(i % 4));
    }
    codes.push_back(5);
    GIFBytes gif(6000, 1);
    gif.Image(0, 0, 6000, 1).Codes(2, codes).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    EXPECT_EQ(result.Error, "");
    EXPECT_TRUE(result.Warnings.empty());
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)), expected);
}

TEST(LZWDecoder, RepeatedStringsAndClearCodesDecode) {
    // 1, 1 1 (code 6 = "1 1" defined by itself), "1 1 1"... then a clear and fresh codes.
    GIFBytes gif(12, 1);
    gif.Image(0, 0, 12, 1).Codes(2, {4, 1, 6, 7, 4, 2, 3, 6, 5}).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)),
              (Bytes{1, 1, 1, 1, 1, 1, 2, 3, 2, 3, 0, 0}));
}

// What follows a clear code is read as a pixel value whatever it is; the table is empty
// then, so a code beyond the roots still starts the next string.
TEST(LZWDecoder, TheCodeAfterAClearIsAPixelValue) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        Bytes pixels;
    };
    const Case cases[] = {
        // 6 is taken as the value 6; the next 6 is the string being defined: the previous
        // string (6) and its first pixel, walked through the cleared entry 6 (prefix 0,
        // suffix 0), which gives 0 0 6.
        {"a table code", {4, 6, 6, 5}, {6, 0, 0, 6}},
        {"clear codes in a row count as one", {4, 4, 4, 1, 6, 5}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.pixels.size());
        GIFBytes gif(width, 1);
        gif.Image(0, 0, width, 1).Codes(2, c.codes).Trailer();
        TGIFImage document;
        const test::LoadResult result = test::Load(document, gif.Data());
        EXPECT_EQ(result.Error, "");
        EXPECT_TRUE(result.Warnings.empty());
        EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)), c.pixels);
    }
}

TEST(LZWDecoder, InterlacedRowsFollowTheFourPasses) {
    for (int height : {1, 2, 3, 5, 9, 17}) {
        std::vector<int> order;
        for (const auto& [start, step] :
             std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int row = start; row < height; row += step) {
                order.push_back(row);
            }
        }
        std::vector<int> codes{32};
        for (int k = 0; k < height; ++k) {
            codes.push_back(k);
        }
        codes.push_back(33);
        GIFBytes gif(1, height);
        gif.Image(0, 0, 1, height, 0x40).Codes(5, codes).Trailer();
        TGIFImage document;
        ASSERT_EQ(test::Load(document, gif.Data()).Error, "");
        const Bytes pixels = test::PixelsOf(document.Frames().ItemAt(0));
        for (int k = 0; k < height; ++k) {
            EXPECT_EQ(pixels[static_cast<std::size_t>(order[k])], k) << height << " rows";
        }
        TInterlaceOrder rows(height);
        for (int k = 0; k < height; ++k) {
            EXPECT_EQ(rows.NextRow(), order[k]);
        }
    }
}

TEST(LZWDecoder, EndCodeBeforeTheLastPixelLeavesTheFillAndTheNextFrameReads) {
    GIFBytes gif(3, 1);
    gif.Image(0, 0, 3, 1).Codes(2, {4, 2, 5});
    gif.Image(0, 0, 3, 1).Codes(2, {4, 3, 1, 2, 5}).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    EXPECT_EQ(result.Error, "");
    EXPECT_TRUE(result.Warnings.empty());
    ASSERT_EQ(document.Frames().ItemCount(), 2);
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)), (Bytes{2, 0, 0}));
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(1)), (Bytes{3, 1, 2}));
}

TEST(LZWDecoder, PixelsPastAnEarlyEndKeepTheTransparentFill) {
    // Table strings are copied in whole chunks; what lands past the last string must not
    // stay when the data ends there.
    GIFBytes gif(20, 1, 16);
    gif.Control(true, 9).Image(0, 0, 20, 1).Codes(2, {4, 1, 2, 6, 7, 6, 5}).Trailer();
    TGIFImage document;
    const test::LoadResult result = test::Load(document, gif.Data());
    EXPECT_EQ(result.Error, "");
    Bytes expected{1, 2, 1, 2, 2, 1, 1, 2};
    expected.resize(20, 9);
    EXPECT_EQ(test::PixelsOf(document.Frames().ItemAt(0)), expected);
}

TEST(LZWDecoder, TableLoopsAreErrorsNotHangs) {
    const std::vector<std::tuple<const char*, int, std::vector<int>>> cases{
        // Codes beyond the next free entry make entries that point forward: entry 7 is
        // made from code 7 itself.
        {"self loop", 2, {4, 1, 7, 0, 7, 5}},
        // Entries 11 and 12 are made from each other.
        {"two-entry loop", 3, {8, 1, 12, 11, 0, 11, 9}},
    };
    for (const auto& [name, minCodeSize, codes] : cases) {
        GIFBytes gif(20, 1);
        gif.Image(0, 0, 20, 1).Codes(minCodeSize, codes).Trailer();
        TGIFImage document;
        EXPECT_EQ(test::Load(document, gif.Data()).Error, giftexts::CircularTableEntry) << name;
    }
}

}  // namespace
}  // namespace pixmoor
