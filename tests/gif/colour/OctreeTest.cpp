/*
 * Checks octree palettes from BuildOctreePalette and TColorQuantizer. The tests cover hand-worked
 * budgets and averages, the leaf count after a whole picture, the layout when system colours are
 * added, and the refusal of out-of-range budgets and depths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ColourTestSupport.h"
#include "gif/colour/ColorQuantizer.h"
#include "gif/colour/OctreePalette.h"
#include "gif/model/GIFException.h"

namespace pixmoor {
namespace {

constexpr TColor Red = RGB(255, 0, 0);

std::vector<TColor> PaletteColors(const TPalette& palette) {
    std::vector<TColor> colors;
    for (std::size_t i = 0; i < palette.Count(); ++i) {
        colors.push_back(palette.Color(i));
    }
    return colors;
}

// The palette has colors entries, and the worked examples show unused slots as black.
TPalette OctreePaletteOf(int width, int height, const std::vector<TColor>& pixels, int colors,
                         bool withSystemColors = false) {
    TBitmap bitmap = test::MakeBitmap24(width, height, pixels);
    TDIBReader reader(bitmap, TPixelFormat::pf24bit);
    return BuildOctreePalette(reader, colors, 8, withSystemColors);
}

struct TOctreeCase {
    const char* Name;
    int Width;
    std::vector<TColor> Pixels;
    int Colors;
    std::vector<TColor> Expected;
};

TEST(Octree, WorkedExamples) {
    const TColor a = RGB(10, 200, 30);
    const TColor b = RGB(11, 200, 30);  // differs from a only in the lowest bit
    // a and b differ only in red's lowest bit, so they split only at the last level. With budget
    // 4, three leaves need no fold. a's root child is 2 (green bit set) and Red's is 4, so a comes
    // first.
    const std::vector<TOctreeCase> cases = {
        {"one colour", 3, {a, a, a}, 4, {a, clBlack, clBlack, clBlack}},
        // Tree order, not frequency: smaller red first when red differs in bit 7.
        {"fewer colours than budget", 4, {Red, b, a, Red}, 4, {a, b, Red, clBlack}},
        {"black and white halves", 2, {clBlack, clWhite, clBlack, clWhite}, 2, {clBlack, clWhite}},
        // After red every branch node on the three paths folds in turn, then the root
        // with three children: (0 + 255 + 255) div 3, (0 + 255 + 0) div 3, ...
        {"black white red", 3, {clBlack, clWhite, Red}, 2, {RGB(170, 85, 85), clBlack}},
        // A budget of one folds everything into the root: the average, rounded down.
        {"budget one averages all", 2, {RGB(1, 2, 3), RGB(2, 4, 7)}, 1, {RGB(1, 3, 5)}},
    };
    for (const TOctreeCase& item : cases) {
        // Rows follow from the pixel count and width: 4 pixels at width 2 give 2 rows.
        const int height = static_cast<int>(item.Pixels.size()) / item.Width;
        EXPECT_EQ(PaletteColors(OctreePaletteOf(item.Width, height, item.Pixels, item.Colors)),
                  item.Expected)
            << item.Name;
    }
}

TEST(Octree, TheBudgetHoldsAfterEveryPixel) {
    TBitmap bitmap = test::RandomBitmap24(64, 48, 3);
    TDIBReader reader(bitmap, TPixelFormat::pf24bit);
    TColorQuantizer quantizer(16, 8);
    quantizer.Feed(reader);
    // Only the end state is checked: at most 16 leaves, and Harvest gives one entry per leaf.
    EXPECT_LE(quantizer.Leaves(), 16);
    EXPECT_EQ(quantizer.Harvest().size(), static_cast<std::size_t>(quantizer.Leaves()));
}

TEST(Octree, SystemColoursFrameTheComputedOnes) {
    const TPalette& system = StockDefaultPalette();
    TBitmap bitmap = test::RandomBitmap24(40, 30, 11);
    TDIBReader reader(bitmap, TPixelFormat::pf24bit);
    // With system colours, slots 0-9 hold the first ten system entries and 246-255 the last ten.
    // The 236 slots between hold computed colours.
    const TPalette palette = BuildOctreePalette(reader, 256, 8, true);
    ASSERT_EQ(palette.Count(), 256u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(palette[i], system[i]);
        EXPECT_EQ(palette[246 + i], system[10 + i]);
    }
    // The picture has enough colours to fill all 236 computed slots.
    EXPECT_NE(palette.Color(245), clBlack);

    // Two colours fill slots 10 and 11 in tree order, Red's root child 4 before white's child 7,
    // and the rest of the middle stays black.
    const TPalette few = OctreePaletteOf(2, 1, {Red, clWhite}, 256, true);
    EXPECT_EQ(few.Color(10), Red);
    EXPECT_EQ(few.Color(11), clWhite);
    EXPECT_EQ(few.Color(12), clBlack);
    EXPECT_EQ(few[246], system[10]);
}

TEST(Octree, RefusesBudgetsAPaletteCannotHold) {
    // Each bad budget must throw GIFException with the shared message; FAIL catches a call that
    // returns instead.
    for (const int colors : {0, -4, 257, 512}) {
        try {
            OctreePaletteOf(1, 1, {Red}, colors);
            FAIL() << colors;
        } catch (const GIFException& error) {
            EXPECT_STREQ(error.what(),
                         "An octree palette holds 1 to 256 colors of 1 to 8 color bits");
        }
    }
    // Depths outside 1 to 8 are refused by the quantizer itself.
    EXPECT_THROW(TColorQuantizer(16, 9), GIFException);
    EXPECT_THROW(TColorQuantizer(16, 0), GIFException);
}

}  // namespace
}  // namespace pixmoor
