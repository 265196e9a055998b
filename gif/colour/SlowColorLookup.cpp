#include "gif/colour/SlowColorLookup.h"

namespace pixmoor {

TSlowColorLookup::TSlowColorLookup(const TPalette& palette)
    : TColorLookup(static_cast<int>(palette.Count())), m_palette(palette), m_nearest(m_palette) {}

std::uint8_t TSlowColorLookup::NearestIndex(TRGB& color) {
    const std::uint8_t index = m_nearest(RGB(color.Red, color.Green, color.Blue));
    const TPaletteEntry& entry = m_palette[index];
    color = {entry.peRed, entry.peGreen, entry.peBlue};
    return index;
}

}  // namespace pixmoor
