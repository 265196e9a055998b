/*
 * Scales a 32-bit integer by a ratio without intermediate overflow, with symmetric rounding.
 */
#include "platform/MulDiv.h"

#include <cstdlib>
#include <limits>

namespace pixmoor {

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Rounding works on magnitudes and restores the sign afterwards, so halves go away from zero
    // both ways: 5 * 3 / 2 gives 8 and -5 * 3 / 2 gives -8.
    const bool negative = (product < 0) != (denominator < 0);
    // A product of two 32-bit values stays far inside 64 bits, so llabs cannot overflow.
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(product));
    const std::uint64_t divisor = static_cast<std::uint64_t>(std::llabs(denominator));
    const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
    if (rounded > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return -1;
    }
    const auto result = static_cast<std::int32_t>(rounded);
    return negative ? -result : result;
}

}  // namespace pixmoor
