/*
 * Checks MulDiv, which divides the product with halves rounded away from zero: 10 * 3 / 4 = 7.5
 * gives 8, and -7.5 gives -8. A zero denominator or a result beyond 32 bits gives -1, while max *
 * max / max still returns max despite its wide product.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/MulDiv.h"

namespace pixmoor {
namespace {

struct MulDivCase {
    std::int32_t number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFlagsFailures) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const MulDivCase cases[] = {
        {10, 3, 4, 8},
        {-10, 3, 4, -8},
        {10, -3, 4, -8},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {7, 1, 3, 2},
        {8, 1, 3, 3},
        {32, 100, 67, 48},
        {1, 1, 0, -1},
        {max, 2, 1, -1},
        {max, max, max, max},
        {0, 5, 7, 0},
        {100000, 100000, 100000, 100000},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
}  // namespace pixmoor
