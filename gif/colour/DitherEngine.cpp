/*
 * Serpentine walk without diffusion: with width 4, row 0 visits columns 0 to 3, row 1 visits 3 to
 * 0.
 */
#include "gif/colour/DitherEngine.h"

namespace pixmoor {

std::uint8_t TDitherEngine::MapPixel(TRGB& color) {
    const std::uint8_t index = m_colorSource.NearestIndex(color);
    m_scanColumn += m_scanStep;
    return index;
}

void TDitherEngine::NextRow() {
    m_scanStep = -m_scanStep;
    m_scanColumn = m_scanStep > 0 ? 0 : m_rowWidth - 1;
}

}  // namespace pixmoor
