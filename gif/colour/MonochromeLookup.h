#pragma once

#include "gif/colour/ColorLookup.h"

namespace pixmoor {

// Black (index 0) or white (index 1) of MakeBlackWhitePalette, by a threshold on the
// weighted grey.
class TMonochromeLookup : public TColorLookup {
public:
    TMonochromeLookup() : TColorLookup(2) {}

    std::uint8_t NearestIndex(TRGB& color) override;
};

}  // namespace pixmoor
