#pragma once

#include "gif/colour/5by3Ditherer.h"

namespace pixmoor {

// Stucki error diffusion, out of 42.
class TStuckiDitherer : public T5by3Ditherer {
public:
    TStuckiDitherer(int width, TColorLookup& lookup);
};

}  // namespace pixmoor
