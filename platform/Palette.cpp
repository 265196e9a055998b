/*
 * Logical palettes as checked values, a nearest-colour lookup over them, and fixed stock palettes.
 * Each stock function returns a function-local static, so its palette is built on the first call
 * and shared afterwards. Stock16Palette and HalftonePalette take their entries by index from
 * StockDefaultPalette.
 */
#include "platform/Palette.h"

#include <algorithm>
#include <limits>

#include "platform/Exceptions.h"

namespace pixmoor {

namespace {
// Flags are left at 0, so no stock entry carries PC_NOCOLLAPSE.
constexpr TPaletteEntry Entry(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {red, green, blue, 0};
}
}  // namespace

// Both constructors end here, since the list form converts to a vector first, so no palette of
// more than 256 entries can be built this way.
TPalette::TPalette(std::vector<TPaletteEntry> entries) : m_entries(std::move(entries)) {
    if (m_entries.size() > MaxEntries) {
        throw EInvalidGraphicOperation("Palette has more than 256 entries");
    }
}

TPalette::TPalette(std::initializer_list<TPaletteEntry> entries)
    : TPalette(std::vector<TPaletteEntry>(entries)) {}

TColor TPalette::Color(std::size_t index) const {
    const TPaletteEntry& entry = m_entries[index];
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

std::uint8_t TPalette::NearestIndex(TColor color) const {
    const int red = GetRValue(color);
    const int green = GetGValue(color);
    const int blue = GetBValue(color);
    std::size_t best = 0;
    // Starts above any real distance, so the first entry always replaces it; the largest possible
    // distance is 3 * 255^2 = 195075.
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const TPaletteEntry& entry = m_entries[index];
        const int dr = entry.peRed - red;
        const int dg = entry.peGreen - green;
        const int db = entry.peBlue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the earlier entry on ties, and an exact match ends the search
        // because nothing can beat a distance of 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
            if (distance == 0) {
                break;
            }
        }
    }
    // With an empty palette the loop never runs and best stays 0.
    return static_cast<std::uint8_t>(best);
}

const TPalette& StockDefaultPalette() {
    // The order matters: the other stock palettes take slices of this one by index.
    static const TPalette palette{
        Entry(0, 0, 0),       Entry(128, 0, 0),     Entry(0, 128, 0),     Entry(128, 128, 0),
        Entry(0, 0, 128),     Entry(128, 0, 128),   Entry(0, 128, 128),   Entry(192, 192, 192),
        Entry(192, 220, 192), Entry(166, 202, 240), Entry(255, 251, 240), Entry(160, 160, 164),
        Entry(128, 128, 128), Entry(255, 0, 0),     Entry(0, 255, 0),     Entry(255, 255, 0),
        Entry(0, 0, 255),     Entry(255, 0, 255),   Entry(0, 255, 255),   Entry(255, 255, 255),
    };
    return palette;
}

const TPalette& Stock16Palette() {
    // The eight dark colours, the dark grey and the seven bright ones of the static set.
    static const TPalette palette = [] {
        const std::vector<TPaletteEntry>& statics = StockDefaultPalette().Entries();
        // Indices 0 to 7, then 12, then 13 to 19, giving 8 + 1 + 7 = 16 entries and skipping slots
        // 8 to 11.
        std::vector<TPaletteEntry> entries(statics.begin(), statics.begin() + 8);
        entries.push_back(statics[12]);
        entries.insert(entries.end(), statics.begin() + 13, statics.end());
        return TPalette(std::move(entries));
    }();
    return palette;
}

const TPalette& MonochromePalette() {
    static const TPalette palette{Entry(0, 0, 0), Entry(255, 255, 255)};
    return palette;
}

const TPalette& HalftonePalette() {
    static const TPalette palette = [] {
        // First ten and last ten slots hold the static colours so that the palette
        // behaves like a system palette; the 216-colour cube and grey steps fill the rest.
        const std::vector<TPaletteEntry>& statics = StockDefaultPalette().Entries();
        // The total is 10 + 216 + 20 + 10 = 256, exactly MaxEntries, so the constructor accepts
        // it.
        std::vector<TPaletteEntry> entries(statics.begin(), statics.begin() + 10);
        for (int red = 0; red < 6; ++red) {
            for (int green = 0; green < 6; ++green) {
                for (int blue = 0; blue < 6; ++blue) {
                    // Steps of 51 give 0, 51, 102, 153, 204 and 255 in each channel.
                    entries.push_back(Entry(static_cast<std::uint8_t>(red * 51),
                                            static_cast<std::uint8_t>(green * 51),
                                            static_cast<std::uint8_t>(blue * 51)));
                }
            }
        }
        // Twenty grey levels between the cube's own greys (none is a multiple of 51).
        constexpr int greyLevels = 20;
        for (int step = 1; step <= greyLevels; ++step) {
            // Integer division spaces the levels about 12 apart: step 1 gives 12 and step 20 gives
            // 242.
            const auto level = static_cast<std::uint8_t>(step * 255 / (greyLevels + 1));
            entries.push_back(Entry(level, level, level));
        }
        // Slots 246 to 255 take static colours 10 to 19, ending on white.
        entries.insert(entries.end(), statics.begin() + 10, statics.end());
        return TPalette(std::move(entries));
    }();
    return palette;
}

}  // namespace pixmoor
