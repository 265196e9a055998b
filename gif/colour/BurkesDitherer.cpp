#include "gif/colour/BurkesDitherer.h"

namespace pixmoor {

namespace {
// clang-format off
// {row, offset, weight}
constexpr TKernelWeight Kernel[] = {
    {0, 1, 8}, {0, 2, 4},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
};
// clang-format on
}  // namespace

TBurkesDitherer::TBurkesDitherer(int width, TColorLookup& lookup)
    : TErrorArrayDitherer(width, lookup, Kernel, 32) {}

}  // namespace pixmoor
