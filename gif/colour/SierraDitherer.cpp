#include "gif/colour/SierraDitherer.h"

namespace pixmoor {

namespace {
// clang-format off
// {row, offset, weight}
constexpr TKernelWeight Kernel[] = {
    {0, 1, 5}, {0, 2, 3},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 5}, {1, 1, 4}, {1, 2, 2},
                {2, -1, 2}, {2, 0, 3}, {2, 1, 2},
};
// clang-format on
}  // namespace

TSierraDitherer::TSierraDitherer(int width, TColorLookup& lookup)
    : T5by3Ditherer(width, lookup, Kernel, 32) {}

}  // namespace pixmoor
