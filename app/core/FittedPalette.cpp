#include "app/core/FittedPalette.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

#include "gif/colour/ColorReduction.h"
#include "gif/colour/DIBReader.h"
#include "gif/colour/OctreePalette.h"

namespace pixmoor {

namespace {

constexpr int OctreeColorBits = 8;
constexpr int MostColors = static_cast<int>(TPalette::MaxEntries);

// How many pixels the avatar maps to each entry of the palette.
std::array<int, TPalette::MaxEntries> EntryUse(const TBitmap& avatar, const TPalette& palette) {
    const std::unique_ptr<TBitmap> mapped = MakeIndexedBitmap(
        avatar, TReductionKind::rkGivenPalette, TDitherKind::dkNearest, OctreeColorBits, palette);
    std::array<int, TPalette::MaxEntries> use{};
    for (int y = 0; y < mapped->Height(); ++y) {
        const std::uint8_t* row = mapped->ScanLine(y);
        for (int x = 0; x < mapped->Width(); ++x) {
            ++use[row[x]];
        }
    }
    return use;
}

int EntriesInUse(const std::array<int, TPalette::MaxEntries>& use) {
    return static_cast<int>(std::count_if(use.begin(), use.end(), [](int n) { return n > 0; }));
}

}  // namespace

TPalette FittedPalette(const TBitmap& avatar, int colors) {
    TDIBReader reader(avatar, TPixelFormat::pf24bit);
    int size = colors;
    TPalette palette = BuildOctreePalette(reader, size, OctreeColorBits, false);
    std::array<int, TPalette::MaxEntries> use = EntryUse(avatar, palette);
    while (EntriesInUse(use) < colors && size < MostColors) {
        size = std::min(size * 2, MostColors);
        palette = BuildOctreePalette(reader, size, OctreeColorBits, false);
        use = EntryUse(avatar, palette);
    }
    std::vector<std::size_t> order(palette.Count());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&use](std::size_t a, std::size_t b) { return use[a] > use[b]; });
    std::vector<TPaletteEntry> kept;
    for (std::size_t index : order) {
        if (use[index] > 0 && static_cast<int>(kept.size()) < colors) {
            kept.push_back(palette[index]);
        }
    }
    return TPalette(std::move(kept));
}

}  // namespace pixmoor
