/*
 * Chooses a GIF palette with a requested number of entries in use. Clear pixels first take the
 * first visible pixel's colour, then an octree palette is built and the visible picture is mapped
 * onto it to count each entry's pixels. While too few entries are in use, the octree is rebuilt at
 * twice the size, capped at the palette's maximum. The entries in use are then kept most used
 * first, up to the requested count.
 */
#include "app/core/FittedPalette.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "app/core/GifAlpha.h"
#include "gif/colour/ColorReduction.h"
#include "gif/colour/DIBReader.h"
#include "gif/colour/OctreePalette.h"

namespace pixmoor {

namespace {

constexpr int OctreeColorBits = 8;
constexpr int MostColors = static_cast<int>(TPalette::MaxEntries);

// How many pixels the avatar maps to each entry of the palette.
std::array<int, TPalette::MaxEntries> EntryUse(const TBitmap& avatar, const TPalette& palette) {
    // Mapping to the nearest entry with no dither makes each count the number of pixels that entry
    // would draw.
    const std::unique_ptr<TBitmap> mapped = MakeIndexedBitmap(
        avatar, TReductionKind::rkGivenPalette, TDitherKind::dkNearest, OctreeColorBits, palette);
    std::array<int, TPalette::MaxEntries> use{};
    for (int y = 0; y < mapped->Height(); ++y) {
        const std::uint8_t* row = mapped->ScanLine(y);
        for (int x = 0; x < mapped->Width(); ++x) {
            // Each byte of a mapped row is a palette index.
            ++use[row[x]];
        }
    }
    return use;
}

// The pixels the GIF makes clear are not seen, so they must not take an entry or, merged in
// the octree, darken one: they are given the colour of the first visible pixel instead,
// which has an entry anyway.
TBitmap VisibleColors(const TBitmap& avatar) {
    TBitmap visible = GifColours(avatar);
    std::optional<TColor> stand;
    for (int y = 0; y < visible.Height() && !stand; ++y) {
        for (int x = 0; x < visible.Width() && !stand; ++x) {
            if (!IsGifClear(avatar, x, y)) {
                stand = visible.Pixel(x, y);
            }
        }
    }
    for (int y = 0; stand && y < visible.Height(); ++y) {
        for (int x = 0; x < visible.Width(); ++x) {
            if (IsGifClear(avatar, x, y)) {
                visible.SetPixel(x, y, *stand);
            }
        }
    }
    return visible;
}

int EntriesInUse(const std::array<int, TPalette::MaxEntries>& use) {
    return static_cast<int>(std::count_if(use.begin(), use.end(), [](int n) { return n > 0; }));
}

}  // namespace

TPalette FittedPalette(const TBitmap& avatar, int colors) {
    const TBitmap visible = VisibleColors(avatar);
    TDIBReader reader(visible, TPixelFormat::pf24bit);
    int size = colors;
    TPalette palette = BuildOctreePalette(reader, size, OctreeColorBits, false);
    std::array<int, TPalette::MaxEntries> use = EntryUse(visible, palette);
    // Example: asked for 5 colours, an octree of 5 that puts 2 in use is rebuilt at 10, 20 and so
    // on until at least 5 are in use or the size reaches MostColors.
    while (EntriesInUse(use) < colors && size < MostColors) {
        size = std::min(size * 2, MostColors);
        palette = BuildOctreePalette(reader, size, OctreeColorBits, false);
        use = EntryUse(visible, palette);
    }
    std::vector<std::size_t> order(palette.Count());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps the octree's order among entries of equal use, so ties fall the same way
    // each time.
    std::stable_sort(order.begin(), order.end(),
                     [&use](std::size_t a, std::size_t b) { return use[a] > use[b]; });
    std::vector<TPaletteEntry> kept;
    for (std::size_t index : order) {
        // Unused entries are dropped, so the palette may hold fewer than colors entries.
        if (use[index] > 0 && static_cast<int>(kept.size()) < colors) {
            kept.push_back(palette[index]);
        }
    }
    return TPalette(std::move(kept));
}

}  // namespace pixmoor
