/*
 * Tests CompactColors, which orders a table by how often its entries are used, renumbers the
 * pixels that refer to them and drops unused entries. It also covers how the global table counts
 * only the frames that use it and the transparent indices of those frames, and pins the exact
 * unstable order SortByUse leaves equal counts in.
 */
#include <gtest/gtest.h>

#include <array>

#include "gif/model/ColorUseSort.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "tests/gif/model/GIFTestFrames.h"

namespace pixmoor {
namespace {

// A frame on the document: one row of the given pixels, with those local colours.
TGIFSubImage& AddFrame(TGIFImage& document, const std::vector<std::uint8_t>& pixels,
                       const std::vector<TColor>& colors) {
    // One row at the origin, as wide as the pixel list.
    return test::AddFrame(document, {0, 0, static_cast<int>(pixels.size()), 1, pixels, colors});
}

std::vector<TColor> Colors(const TGIFColorMap& table) {
    std::vector<TColor> colors;
    for (const TGIFColor& entry : table.Entries()) {
        colors.push_back(RGB(entry.Red, entry.Green, entry.Blue));
    }
    return colors;
}

std::vector<std::uint8_t> Pixels(const TGIFSubImage& frame) {
    return {frame.PixelData(), frame.PixelData() + frame.DataSize()};
}

// Four distinct colours, so entry order can be checked by value.
constexpr TColor A = RGB(1, 0, 0);
constexpr TColor B = RGB(2, 0, 0);
constexpr TColor C = RGB(3, 0, 0);
constexpr TColor D = RGB(4, 0, 0);

TEST(CompactByUse, SortsByUseRenumbersAndDropsUnusedEntries) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Pixels;
        std::vector<TColor> Colors;
        bool Ran;
        std::vector<TColor> ColorsAfter;
        std::vector<std::uint8_t> PixelsAfter;
        bool Sorted;
    };
    const Case cases[] = {
        {"reordered", {2, 1, 2, 3, 2, 1}, {A, B, C, D}, true, {C, B, D}, {0, 1, 0, 2, 0, 1}, true},
        {"already in order keeps its unused entries",
         {0, 0, 1},
         {A, B, C},
         true,
         {A, B, C},
         {0, 0, 1},
         true},
        {"one entry is left alone", {0, 0}, {A}, false, {A}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        TGIFImage document;
        TGIFSubImage& frame = AddFrame(document, c.Pixels, c.Colors);
        EXPECT_EQ(frame.LocalColors().CompactColors(), c.Ran) << c.Name;
        EXPECT_EQ(Colors(frame.LocalColors()), c.ColorsAfter) << c.Name;
        EXPECT_EQ(Pixels(frame), c.PixelsAfter) << c.Name;
        EXPECT_EQ(frame.LocalColors().Sorted(), c.Sorted) << c.Name;
    }
}

// The global table counts and renumbers every frame that uses it, transparent indices
// included, and leaves frames with their own table alone.
TEST(CompactByUse, GlobalTableRenumbersItsFramesAndTransparentIndices) {
    TGIFImage document;
    // An empty table has nothing to compact.
    EXPECT_FALSE(document.GlobalColors().CompactColors());
    for (TColor color : {A, B, C}) {
        document.GlobalColors().AddColor(color);
    }
    EXPECT_FALSE(document.GlobalColors().CompactColors()) << "no frames to count";
    // An empty colour list leaves the frame on the global table.
    TGIFSubImage& first = AddFrame(document, {2, 2, 1}, {});
    TGIFSubImage& second = AddFrame(document, {1, 2, 0}, {});
    TGIFSubImage& own = AddFrame(document, {2, 2}, {A, B, C});
    auto control = std::make_unique<TGIFGraphicControlExtension>(second);
    control->SetTransparentFlag(true);
    control->SetTransparentIndex(0);
    second.FrameExtensions().Append(std::move(control));
    // Old index 2 is used most, so C comes first. The renumbering 2→0, 1→1, 0→2 reaches both
    // frames' pixels and the second frame's transparent index 0, which becomes 2.
    EXPECT_TRUE(document.GlobalColors().CompactColors());
    EXPECT_EQ(Colors(document.GlobalColors()), (std::vector<TColor>{C, B, A}));
    EXPECT_EQ(Pixels(first), (std::vector<std::uint8_t>{0, 0, 1}));
    EXPECT_EQ(Pixels(second), (std::vector<std::uint8_t>{1, 0, 2}));
    EXPECT_EQ(second.ControlExtension()->TransparentIndex(), 2);
    // This frame has its own table, so its pixels keep the old numbers.
    EXPECT_EQ(Pixels(own), (std::vector<std::uint8_t>{2, 2}));
}

// Equal counts end where this quicksort leaves them, which is not a stable order.
TEST(CompactByUse, TheQuicksortOrderOfEqualCounts) {
    // The first value is the count; sorting descending gives counts 3, 3, 1, 1, 0, and old index 2
    // ends ahead of 0 although it started after it.
    std::array<TColorUse, 5> uses{{{1, 0}, {3, 1}, {1, 2}, {3, 3}, {0, 4}}};
    SortByUse(uses);
    std::vector<int> order;
    for (const TColorUse& use : uses) {
        order.push_back(use.OldIndex);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0, 4}));
}

}  // namespace
}  // namespace pixmoor
