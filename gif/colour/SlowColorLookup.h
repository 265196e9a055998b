#pragma once

#include "gif/colour/ColorLookup.h"
#include "platform/Palette.h"
#include "platform/PixelAccess.h"

namespace pixmoor {

// Nearest colour of any palette, by the platform's nearest-index search. Photos repeat
// their colours, so every answer is remembered per colour.
class TSlowColorLookup : public TColorLookup {
public:
    explicit TSlowColorLookup(const TPalette& palette);

    std::uint8_t NearestIndex(TRGB& color) override;

private:
    TPalette m_palette;  // our own copy: the caller may change or drop theirs
    NearestIndexCache m_nearest;
};

}  // namespace pixmoor
