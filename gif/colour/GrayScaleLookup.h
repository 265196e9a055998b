#pragma once

#include "gif/colour/ColorLookup.h"

namespace pixmoor {

// The 256-grey ramp of MakeGrayRampPalette: the index is the colour's weighted grey.
class TGrayScaleLookup : public TColorLookup {
public:
    TGrayScaleLookup() : TColorLookup(256) {}

    std::uint8_t NearestIndex(TRGB& color) override;
};

// The weighted sum 77 R + 150 G + 29 B (weights out of 256) that both grey lookups use.
inline int GrayWeight(const TRGB& color) {
    return 77 * color.Red + 150 * color.Green + 29 * color.Blue;
}

}  // namespace pixmoor
