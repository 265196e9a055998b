#pragma once

#include "gif/colour/5by3Ditherer.h"

namespace pixmoor {

// Jarvis-Judice-Ninke error diffusion, out of 48.
class TJaJuNiDitherer : public T5by3Ditherer {
public:
    TJaJuNiDitherer(int width, TColorLookup& lookup);
};

}  // namespace pixmoor
