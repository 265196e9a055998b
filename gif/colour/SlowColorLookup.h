#pragma once

#include "gif/colour/ColorIndexCache.h"
#include "gif/colour/ColorLookup.h"
#include "gif/colour/NearestColorSearch.h"
#include "platform/Palette.h"

namespace pixmoor {

// Nearest colour of any palette, as the platform's nearest-index search answers. Photos
// repeat their colours, so answers are remembered per colour.
class TSlowColorLookup : public TColorLookup {
public:
    // Pixels: about how many colours will be asked for, which sizes the memory of answers.
    explicit TSlowColorLookup(const TPalette& palette,
                              std::int64_t pixels = TColorIndexCache::MaxSlots);

    std::uint8_t NearestIndex(TRGB& color) override;

private:
    TPalette m_palette;  // our own copy: the caller may change or drop theirs
    TNearestColorSearch m_search;
    TColorIndexCache m_cache;
};

}  // namespace pixmoor
