#include "gif/colour/JaJuNiDitherer.h"

namespace pixmoor {

namespace {
// clang-format off
// {row, offset, weight}
constexpr TKernelWeight Kernel[] = {
    {0, 1, 7}, {0, 2, 5},
    {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5}, {1, 2, 3},
    {2, -2, 1}, {2, -1, 3}, {2, 0, 5}, {2, 1, 3}, {2, 2, 1},
};
// clang-format on
}  // namespace

TJaJuNiDitherer::TJaJuNiDitherer(int width, TColorLookup& lookup)
    : T5by3Ditherer(width, lookup, Kernel, 48) {}

}  // namespace pixmoor
