#include "gif/colour/5by3Ditherer.h"

namespace pixmoor {

// Only passes the kernel and divisor to TErrorArrayDitherer; each derived kernel supplies its own
// weights.
T5by3Ditherer::T5by3Ditherer(int width, TColorLookup& lookup, std::span<const TKernelWeight> kernel,
                             int divisor)
    : TErrorArrayDitherer(width, lookup, kernel, divisor) {}

}  // namespace pixmoor
