/*
 * Tests the colour table's lookups, limits, growth, writing, copying and change notices, along
 * with the text sub-block helpers and BitsForColors. A warning log is attached to each document so
 * that warnings about out-of-range lookups can be counted alongside the results they come with.
 */
#include <gtest/gtest.h>

#include "gif/model/GIFException.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"
#include "platform/Stream.h"
#include "tests/gif/model/RecordingRenderer.h"

namespace pixmoor {
namespace {

struct WarningLog {
    // The handler captures this, so the log must stay in place for as long as the document can
    // warn; each warning is also checked to have severity 1.
    explicit WarningLog(TGIFImage& document) {
        document.OnWarningReport = [this](const TObject&, std::uint8_t severity,
                                          const std::string& text) {
            EXPECT_EQ(severity, 1);
            Texts.push_back(text);
        };
    }
    std::vector<std::string> Texts;
};

TEST(GIFColorMap, ColorAtOutsideWarnsThenUsesEntryZeroOrFailsWhenEmpty) {
    TGIFImage document;
    WarningLog log(document);
    TGIFColorMap& table = document.GlobalColors();
    try {
        // On an empty table the lookup first warns about the index and then throws, which is why
        // the log still holds one warning after the catch.
        table.ColorAt(0);
        FAIL() << "an empty table has no colour";
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), giftexts::ColorTableEmpty);
    }
    EXPECT_EQ(log.Texts, std::vector<std::string>{giftexts::InvalidColorIndex});
    table.AddColor(RGB(1, 2, 3));
    table.AddColor(RGB(4, 5, 6));
    EXPECT_EQ(table.ColorAt(1), RGB(4, 5, 6));
    // Index 9 is past the two entries, so it warns again and falls back to entry 0.
    EXPECT_EQ(table.ColorAt(9), RGB(1, 2, 3));
    EXPECT_EQ(log.Texts.size(), 2u);
}

TEST(GIFColorMap, HoldsAtMost256EntriesAndRefusesBadDeletes) {
    TGIFImage document;
    TGIFColorMap& table = document.GlobalColors();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table.AddColor(RGB(i, 0, 0)), i);
    }
    EXPECT_THROW(table.AddColor(clWhite), GIFException);
    EXPECT_EQ(table.Count(), 256);
    EXPECT_EQ(table.Capacity(), 256);
    // Both 256 and -1 lie outside the 256 entries held.
    EXPECT_THROW(table.DeleteColor(256), GIFException);
    EXPECT_THROW(table.DeleteColor(-1), GIFException);
    table.DeleteColor(0);
    EXPECT_EQ(table.Count(), 255);
    // Deleting entry 0 shifts every later entry down by one.
    EXPECT_EQ(table.ColorAt(0), RGB(1, 0, 0));
}

TEST(GIFColorMap, CapacityGrowsBySixteenThenByThirtyTwo) {
    TGIFImage document;
    TGIFColorMap& table = document.GlobalColors();
    const std::vector<std::pair<int, int>> countToCapacity{{1, 16}, {16, 16}, {17, 32}, {33, 64}};
    for (const auto& [count, capacity] : countToCapacity) {
        while (table.Count() < count) {
            table.AddColor(clBlack);
        }
        // Growth observed here is 16 for the first entries, then 32 at 17, then 64 at 33.
        EXPECT_EQ(table.Capacity(), capacity) << count;
    }
}

TEST(GIFColorMap, OneEntryIsWrittenAsTwo) {
    TGIFImage document;
    TGIFColorMap& table = document.GlobalColors();
    table.AddColor(RGB(10, 20, 30));
    // One colour still needs one bit, so the written table has 2^1 entries and the missing one is
    // padded with zeros.
    EXPECT_EQ(table.TableBits(), 1);
    TMemoryStream out;
    table.WriteTable(out);
    EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{10, 20, 30, 0, 0, 0}));
}

TEST(GIFColorMap, FindColorTakesFirstMatchWhenSortedAndLastOtherwise) {
    TGIFImage document;
    TGIFColorMap& table = document.GlobalColors();
    for (int i = 0; i < 10; ++i) {
        table.AddColor(i == 3 || i == 7 ? RGB(9, 9, 9) : RGB(i, 0, 0));
    }
    // Entries 3 and 7 hold the same colour; an unsorted search reports the later one and a sorted
    // search the earlier one.
    EXPECT_EQ(table.FindColor(RGB(9, 9, 9)), 7);
    table.SetSorted(true);
    EXPECT_EQ(table.FindColor(RGB(9, 9, 9)), 3);
    EXPECT_EQ(table.FindColor(clWhite), -1);
    // The colour is already there, so its index comes back and nothing is added.
    EXPECT_EQ(table.AddUniqueColor(RGB(9, 9, 9)), 3);
}

TEST(GIFColorMap, AssignCopiesAndPaletteHandlesKeepEntryOrder) {
    TGIFImage document;
    TGIFColorMap& global = document.GlobalColors();
    global.AddColor(RGB(1, 2, 3));
    global.AddColor(RGB(4, 5, 6));
    global.SetSorted(true);
    TGIFSubImage frame(&document);
    frame.LocalColors().Assign(global);
    EXPECT_EQ(frame.LocalColors().Count(), 2);
    // The Sorted flag is copied along with the entries.
    EXPECT_TRUE(frame.LocalColors().Sorted());
    const TPalette palette = frame.LocalColors().CreatePaletteHandle();
    ASSERT_EQ(palette.Count(), 2u);
    EXPECT_EQ(palette[1], (TPaletteEntry{4, 5, 6, PC_NOCOLLAPSE}));
    EXPECT_TRUE(TGIFSubImage(&document).LocalColors().CreatePaletteHandle().Empty());
}

// The renderer keeps palettes made from the tables, so it hears of every change.
TEST(GIFColorMap, ChangesAreToldToTheOwnersRenderer) {
    test::RenderLog log;
    TGIFImage document(test::RecordingLayers(log));
    // Notices from building the document are cleared so only the colour change is counted.
    log.Notices.clear();
    document.GlobalColors().AddColor(clWhite);
    EXPECT_EQ(log.Notices, (std::vector<test::RenderNotice>{{"global colours"}}));
    TGIFSubImage frame(&document);
    log.Notices.clear();
    frame.LocalColors().ImportPalette(StockDefaultPalette());
    EXPECT_EQ(frame.LocalColors().Count(), 20);
    // Frame-table notices carry the frame, while global ones do not; the stock palette holds 20
    // entries.
    EXPECT_EQ(log.Notices, (std::vector<test::RenderNotice>{{"frame colours", &frame}}));
}

TEST(GIFTextBlocks, LongLinesSplitAndEmptyLinesVanish) {
    TMemoryStream stream;
    WriteTextBlocks(stream, {"", std::string(300, 'x')});
    // The empty line writes nothing and the 300 characters split into 255 + 45, giving length
    // bytes, data and one terminator: 303 bytes.
    ASSERT_EQ(stream.Size(), 1 + 255 + 1 + 45 + 1);
    EXPECT_EQ(stream.Bytes()[0], 255);
    EXPECT_EQ(stream.Bytes()[256], 45);
    EXPECT_EQ(stream.Bytes().back(), 0);
    stream.SetPosition(0);
    std::vector<std::string> lines{"old"};
    // The old line is discarded and each sub-block read back becomes one line.
    ReadTextBlocks(stream, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[1].size(), 45u);
}

TEST(GIFTextBlocks, ASubBlockIsCutAtItsFirstZeroByte) {
    // The first block has 4 bytes a, b, 0, c; text stops at the zero, so c is lost. The stream
    // then ends with no terminator.
    TMemoryStream stream(std::vector<std::uint8_t>{4, 'a', 'b', 0, 'c', 2, 'd', 'e'});
    std::vector<std::string> lines;
    ReadTextBlocks(stream, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "de"}));
}

TEST(GIFTextBlocks, BitsForColors) {
    // The smallest n with 2^n at least the count, except that 0 colours need 0 bits and 1 colour
    // needs 1; 17 needs 5 because 16 < 17 ≤ 32.
    const std::vector<std::pair<int, int>> cases{{0, 0},   {1, 1},   {2, 1},  {3, 2},
                                                 {4, 2},   {5, 3},   {16, 4}, {17, 5},
                                                 {128, 7}, {129, 8}, {256, 8}};
    for (const auto& [colors, bits] : cases) {
        EXPECT_EQ(BitsForColors(colors), bits) << colors;
    }
}

}  // namespace
}  // namespace pixmoor
