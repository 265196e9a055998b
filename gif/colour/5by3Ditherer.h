#pragma once

#include "gif/colour/ErrorArrayDitherer.h"

namespace pixmoor {

// The family of kernels five pixels wide and three rows deep (Stucki, Sierra,
// Jarvis-Judice-Ninke); they differ only in their weights and divisor.
class T5by3Ditherer : public TErrorArrayDitherer {
protected:
    // Rows 0..2, offsets -2..+2.
    T5by3Ditherer(int width, TColorLookup& lookup, std::span<const TKernelWeight> kernel,
                  int divisor);
};

}  // namespace pixmoor
