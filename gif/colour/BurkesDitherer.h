#pragma once

#include "gif/colour/ErrorArrayDitherer.h"

namespace pixmoor {

// Burkes error diffusion, out of 32: Stucki's first two rows.
class TBurkesDitherer : public TErrorArrayDitherer {
public:
    TBurkesDitherer(int width, TColorLookup& lookup);
};

}  // namespace pixmoor
