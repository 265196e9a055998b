#pragma once

#include "gif/colour/ErrorArrayDitherer.h"

namespace pixmoor {

// Stevenson-Arce error diffusion, out of 200: four rows, every other column.
class TSteveArcheDitherer : public TErrorArrayDitherer {
public:
    TSteveArcheDitherer(int width, TColorLookup& lookup);
};

}  // namespace pixmoor
