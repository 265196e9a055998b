#pragma once

#include <cstdint>

namespace pixmoor {

// number * numerator / denominator through a 64-bit product, rounded to the nearest
// integer with halves away from zero. Returns -1 when the denominator is zero or the
// result does not fit in 32 bits.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

}  // namespace pixmoor
