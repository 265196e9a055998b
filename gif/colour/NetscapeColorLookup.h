#pragma once

#include "gif/colour/ColorLookup.h"

namespace pixmoor {

// The 6 x 6 x 6 colour cube of MakeWebCubePalette, found by arithmetic.
class TNetscapeColorLookup : public TColorLookup {
public:
    TNetscapeColorLookup() : TColorLookup(216) {}

    std::uint8_t NearestIndex(TRGB& color) override;
};

}  // namespace pixmoor
