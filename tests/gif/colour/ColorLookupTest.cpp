/*
 * Tests the colour lookups that map an RGB colour to a palette index and also overwrite the colour
 * with the chosen palette entry. The fixed lookups (web cube, grey ramp, black and white) are
 * checked against worked values. The palette-searching lookup is compared with the palette's own
 * NearestIndex over many random and near-tie colours, sized both for the smallest and the largest
 * store of remembered answers. A last test checks the contents and order of the fixed palette
 * builders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "gif/colour/GrayScaleLookup.h"
#include "gif/colour/MonochromeLookup.h"
#include "gif/colour/NetscapeColorLookup.h"
#include "gif/colour/Palettes.h"
#include "gif/colour/SlowColorLookup.h"

namespace pixmoor {
namespace {

// One expectation: the colour asked for, the index NearestIndex must return, and the colour it
// must leave behind in its argument.
struct TLookupCase {
    TRGB Wanted;
    int Index;
    TRGB Chosen;
};

// Runs the cases in order through one lookup object, so a lookup that remembers answers meets them
// in this sequence; a failure names the wanted colour.
void ExpectLookups(TColorLookup& lookup, const std::vector<TLookupCase>& cases) {
    for (const TLookupCase& item : cases) {
        // A copy is needed because NearestIndex rewrites its argument with the chosen entry, and
        // the case must stay intact for the failure message.
        TRGB color = item.Wanted;
        EXPECT_EQ(lookup.NearestIndex(color), item.Index)
            << int(item.Wanted.Red) << "," << int(item.Wanted.Green) << ","
            << int(item.Wanted.Blue);
        EXPECT_EQ(color, item.Chosen) << int(item.Wanted.Red);
    }
}

TEST(ColorLookup, CubeLevelsAreFoundByArithmetic) {
    TNetscapeColorLookup lookup;
    EXPECT_EQ(lookup.ColorCount(), 216);
    // The index is 36·red level + 6·green level + blue level, with levels 0 to 5 in steps of 51.
    // The cases follow a level of (value + 3) / 51: red 47 gives 50 / 51 = 0, while green 48 gives
    // 51 / 51 = 1. Likewise 251, 150, 149 gives levels 4, 3, 2 and index 164.
    ExpectLookups(lookup, {
                              {{47, 48, 255}, 11, {0, 51, 255}},
                              {{0, 0, 0}, 0, {0, 0, 0}},
                              {{255, 255, 255}, 215, {255, 255, 255}},
                              {{98, 99, 252}, 36 * 1 + 6 * 2 + 5, {51, 102, 255}},
                              {{251, 150, 149}, 36 * 4 + 6 * 3 + 2, {204, 153, 102}},
                          });
}

TEST(ColorLookup, CubeAnswersAreTheWebCubePalettesEntries) {
    const TPalette cube = MakeWebCubePalette();
    TNetscapeColorLookup lookup;
    for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<std::uint8_t>(value);
        // Red rises, green falls and blue rises at half speed, so the sweep crosses many different
        // cube cells.
        TRGB color{v, static_cast<std::uint8_t>(255 - value), static_cast<std::uint8_t>(value / 2)};
        const std::uint8_t index = lookup.NearestIndex(color);
        EXPECT_EQ(color, (TRGB{cube[index].peRed, cube[index].peGreen, cube[index].peBlue}));
    }
}

TEST(ColorLookup, GreyAndBlackWhiteUseTheWeightedSum) {
    TGrayScaleLookup gray;
    EXPECT_EQ(gray.ColorCount(), 256);
    // The grey level is (77·R + 150·G + 29·B) >> 8, truncated, so pure red gives 19635 >> 8 = 76.
    // The weights add to 256, so white stays 255 and equal channels keep their value.
    ExpectLookups(gray, {
                            {{255, 0, 0}, 76, {76, 76, 76}},
                            {{0, 255, 0}, 149, {149, 149, 149}},
                            {{0, 0, 255}, 28, {28, 28, 28}},
                            {{255, 255, 255}, 255, {255, 255, 255}},
                            {{10, 10, 10}, 10, {10, 10, 10}},
                        });
    TMonochromeLookup monochrome;
    EXPECT_EQ(monochrome.ColorCount(), 2);
    // White is chosen only when the weighted sum exceeds 127·256 = 32512. Grey 128 gives 32768 and
    // is white; grey 127 gives exactly 32512 and is black. Pure red gives 19635 and is black; pure
    // green gives 38250 and is white.
    ExpectLookups(monochrome, {
                                  {{128, 128, 128}, 1, {255, 255, 255}},
                                  {{127, 127, 127}, 0, {0, 0, 0}},
                                  {{255, 0, 0}, 0, {0, 0, 0}},
                                  {{0, 255, 0}, 1, {255, 255, 255}},
                              });
}

// Palettes with repeated entries and with entries at equal distances, where only the
// "first entry on ties" rule decides.
std::vector<TPalette> TiePalettes() {
    std::vector<TPaletteEntry> repeated = MakeWebCubePalette().Entries();
    repeated.resize(256);  // 40 more blacks, as an octree palette that is not full
    // Slot 250 repeats slot 3, so an exact match for that colour must still answer 3.
    repeated[250] = repeated[3];
    // Entries 1 to 4 each lie 20 from the centre colour along one channel, and entry 5 repeats
    // entry 1. Colours near 100, 100, 100 therefore often have several entries at equal distance.
    const TPalette symmetric{{100, 100, 100, 0}, {100, 120, 100, 0}, {100, 80, 100, 0},
                             {120, 100, 100, 0}, {100, 100, 80, 0},  {100, 120, 100, 0}};
    return {TPalette(repeated), symmetric};
}

// The search that skips entries and the remembered answers must both give the platform's
// own answer, also when a colour is asked again; a lookup sized for a tiny picture keeps
// few answers, which then replace each other often.
TEST(ColorLookup, SlowLookupGivesThePlatformsNearestEntry) {
    std::vector<TPalette> palettes = TiePalettes();
    palettes.push_back(StockDefaultPalette());
    palettes.push_back(MakeHalftonePalette());
    palettes.push_back(MakeSystemGrayPalette());
    // Uneven palettes as octree reduction makes them, of a few sizes.
    std::mt19937 paletteRandom(11);
    // A fixed seed makes these uneven palettes the same on every run; the sizes run from 2 to a
    // full 256.
    for (const std::size_t size : {2u, 17u, 100u, 256u}) {
        std::vector<TPaletteEntry> entries(size);
        for (TPaletteEntry& entry : entries) {
            entry = {static_cast<std::uint8_t>(paletteRandom()),
                     static_cast<std::uint8_t>(paletteRandom()),
                     static_cast<std::uint8_t>(paletteRandom()), 0};
        }
        palettes.emplace_back(std::move(entries));
    }
    for (const TPalette& palette : palettes) {
        // Each palette is tried with a lookup sized for one pixel and with one sized by
        // TColorIndexCache::MaxSlots.
        for (const std::int64_t pixels : {std::int64_t{1}, TColorIndexCache::MaxSlots}) {
            TSlowColorLookup lookup(palette, pixels);
            EXPECT_EQ(lookup.ColorCount(), static_cast<int>(palette.Count()));
            std::mt19937 random(7);
            for (int i = 0; i < 20000; ++i) {
                // Half from the whole cube, half near the tie points, with many repeats.
                const TColor wanted =
                    i % 2 == 0 ? random() & 0xFFFFFF
                               : RGB(90 + random() % 21, 90 + random() % 41, 90 + random() % 21);
                TRGB color{GetRValue(wanted), GetGValue(wanted), GetBValue(wanted)};
                const std::uint8_t index = lookup.NearestIndex(color);
                // ASSERT ends the whole test at the first wrong index instead of logging thousands
                // of failures; the colour is printed in hex.
                ASSERT_EQ(index, palette.NearestIndex(wanted)) << std::hex << wanted;
                EXPECT_EQ(RGB(color.Red, color.Green, color.Blue), palette.Color(index));
            }
        }
    }
}

// The palette is destroyed right after the lookup is built, so a correct answer afterwards shows
// the lookup no longer depends on it.
TEST(ColorLookup, SlowLookupKeepsItsOwnCopyOfThePalette) {
    auto palette = std::make_unique<TPalette>(MakeSystemGrayPalette());
    TSlowColorLookup lookup(*palette);
    palette.reset();
    TRGB color{200, 190, 180};
    // 200, 190, 180 is nearest to the 192 grey, which is entry 2 after black and 128 grey.
    EXPECT_EQ(lookup.NearestIndex(color), 2);
    EXPECT_EQ(color, (TRGB{192, 192, 192}));
}

TEST(Palettes, FixedPalettesHoldTheirColoursInOrder) {
    const TPalette cube = MakeWebCubePalette();
    ASSERT_EQ(cube.Count(), 216u);
    // Index 36·2 + 6·3 + 4 = 94 holds levels 2, 3 and 4, so red is the slowest-changing channel in
    // the palette order.
    EXPECT_EQ(cube.Color(36 * 2 + 6 * 3 + 4), RGB(102, 153, 204));
    EXPECT_EQ(cube.Color(215), clWhite);
    const TPalette ramp = MakeGrayRampPalette();
    ASSERT_EQ(ramp.Count(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(ramp.Color(i), RGB(i, i, i));
    }
    EXPECT_EQ(MakeBlackWhitePalette(), (TPalette{{0, 0, 0, 0}, {255, 255, 255, 0}}));
    EXPECT_EQ(MakeSystemGrayPalette(),
              (TPalette{{0, 0, 0, 0}, {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0}}));
    EXPECT_EQ(MakeHalftonePalette().Count(), 256u);
}

}  // namespace
}  // namespace pixmoor
