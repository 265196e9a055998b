#include "gif/colour/StuckiDitherer.h"

namespace pixmoor {

namespace {
// clang-format off
// {row, offset, weight}
constexpr TKernelWeight Kernel[] = {
    {0, 1, 8}, {0, 2, 4},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
    {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1},
};
// clang-format on
}  // namespace

TStuckiDitherer::TStuckiDitherer(int width, TColorLookup& lookup)
    : T5by3Ditherer(width, lookup, Kernel, 42) {}

}  // namespace pixmoor
