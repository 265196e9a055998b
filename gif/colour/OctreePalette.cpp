/*
 * Builds a palette from the colours an octree quantizer harvests from the reader's picture. With
 * system colours the palette is framed by the stock palette's first ten and last ten entries, and
 * the quantizer fills the slots in between.
 */
#include "gif/colour/OctreePalette.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gif/colour/ColorQuantizer.h"
#include "gif/colour/ColourTexts.h"
#include "gif/model/GIFException.h"

namespace pixmoor {

namespace {
constexpr std::size_t SystemColorsAtEachEnd = 10;
}

TPalette BuildOctreePalette(TDIBReader& reader, int colors, int colorBits, bool withSystemColors) {
    constexpr int PaletteSlots = static_cast<int>(TPalette::MaxEntries);
    // Zero or negative counts raise as well, and `colors` is checked even when system colours are
    // asked for and the count is not used.
    if (colors < 1 || colors > PaletteSlots) {
        throw GIFException(giftexts::InvalidOctreeSize);
    }
    std::vector<TPaletteEntry> entries(withSystemColors ? TPalette::MaxEntries
                                                        : static_cast<std::size_t>(colors));
    std::size_t firstComputed = 0;
    int budget = colors;
    if (withSystemColors) {
        const TPalette& system = StockDefaultPalette();
        const auto& stock = system.Entries();
        std::copy_n(stock.begin(), SystemColorsAtEachEnd, entries.begin());
        std::copy(stock.end() - SystemColorsAtEachEnd, stock.end(),
                  entries.end() - SystemColorsAtEachEnd);
        firstComputed = SystemColorsAtEachEnd;
        // With system colours, 256 - 2 x 10 = 236 computed entries, whatever `colors` is.
        budget = PaletteSlots - 2 * static_cast<int>(SystemColorsAtEachEnd);
    }
    TColorQuantizer quantizer(budget, colorBits);
    quantizer.Feed(reader);
    const std::vector<TPaletteEntry> harvested = quantizer.Harvest();
    // Harvested entries start after the leading system colours; slots the harvest leaves unfilled
    // keep their zero value.
    std::copy(harvested.begin(), harvested.end(), entries.begin() + firstComputed);
    return TPalette(std::move(entries));
}

}  // namespace pixmoor
