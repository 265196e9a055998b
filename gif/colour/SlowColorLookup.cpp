/*
 * Finds each colour's nearest palette index with the green-sorted search. Answers are kept in a
 * cache built with the pixel count, so repeated colours skip the search. The chosen palette colour
 * is written back into the pixel.
 */
#include "gif/colour/SlowColorLookup.h"

namespace pixmoor {

TSlowColorLookup::TSlowColorLookup(const TPalette& palette, std::int64_t pixels)
    : TColorLookup(static_cast<int>(palette.Count())),
      m_palette(palette),
      m_search(palette),
      m_cache(pixels) {}

std::uint8_t TSlowColorLookup::NearestIndex(TRGB& color) {
    const TColor wanted = RGB(color.Red, color.Green, color.Blue);
    // Find sets index only on a hit; otherwise the search result is computed and remembered.
    std::uint8_t index = 0;
    if (!m_cache.Find(wanted, index)) {
        index = m_search.NearestIndex(wanted);
        m_cache.Remember(wanted, index);
    }
    const TPaletteEntry& entry = m_palette[index];
    // The pixel takes the palette's actual colour.
    color = {entry.peRed, entry.peGreen, entry.peBlue};
    return index;
}

}  // namespace pixmoor
