/*
 * Sorts the palette's entries by green once. Each search then starts at the first entry whose
 * green is not below the wanted one and walks up and down from there. Each direction stops as soon
 * as the squared green difference alone exceeds the best distance found, since no farther entry on
 * that side can do better.
 */
#include "gif/colour/NearestColorSearch.h"

#include <algorithm>
#include <limits>

namespace pixmoor {

TNearestColorSearch::TNearestColorSearch(const TPalette& palette) {
    m_byGreen.reserve(palette.Count());
    for (std::size_t i = 0; i < palette.Count(); ++i) {
        const TPaletteEntry& entry = palette[i];
        m_byGreen.push_back({entry.peGreen, entry.peRed, entry.peBlue, static_cast<int>(i)});
    }
    std::sort(m_byGreen.begin(), m_byGreen.end(), [](const TEntry& a, const TEntry& b) {
        // Index breaks green ties so that the order does not depend on the sort.
        return a.Green != b.Green ? a.Green < b.Green : a.Index < b.Index;
    });
}

std::uint8_t TNearestColorSearch::NearestIndex(TColor color) const {
    const int red = GetRValue(color);
    const int green = GetGValue(color);
    const int blue = GetBValue(color);
    // The maximum lets the first entry considered always win. With no entries, index 0 is
    // returned.
    int bestDistance = std::numeric_limits<int>::max();
    int bestIndex = 0;
    // Equal distances go to the lower palette index, whichever side finds them first.
    const auto consider = [&](const TEntry& entry) {
        const int dr = entry.Red - red;
        const int db = entry.Blue - blue;
        const int dg = entry.Green - green;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance || (distance == bestDistance && entry.Index < bestIndex)) {
            bestDistance = distance;
            bestIndex = entry.Index;
        }
    };
    const auto tooFar = [&](const TEntry& entry) {
        const int dg = entry.Green - green;
        // Strictly greater, so entries exactly at the best distance are still tested and the
        // lower-index rule holds. For example, with a best of 25 and wanted green 100, green 106
        // (36) stops the walk.
        return dg * dg > bestDistance;
    };
    // The first entry whose green is at least the wanted green; the upward walk starts there.
    const auto middle =
        std::lower_bound(m_byGreen.begin(), m_byGreen.end(), green,
                         [](const TEntry& entry, int wanted) { return entry.Green < wanted; });
    for (auto up = middle; up != m_byGreen.end() && !tooFar(*up); ++up) {
        consider(*up);
    }
    // The downward walk tests the entry just before `down`, so middle itself is not counted twice.
    for (auto down = middle; down != m_byGreen.begin() && !tooFar(*(down - 1)); --down) {
        consider(*(down - 1));
    }
    return static_cast<std::uint8_t>(bestIndex);
}

}  // namespace pixmoor
