#pragma once

#include "gif/colour/5by3Ditherer.h"

namespace pixmoor {

// Sierra error diffusion, out of 32.
class TSierraDitherer : public T5by3Ditherer {
public:
    TSierraDitherer(int width, TColorLookup& lookup);
};

}  // namespace pixmoor
