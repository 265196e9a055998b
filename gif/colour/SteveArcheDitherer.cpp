#include "gif/colour/SteveArcheDitherer.h"

namespace pixmoor {

namespace {
// clang-format off
// {row, offset, weight}
constexpr TKernelWeight Kernel[] = {
    {0, 2, 32},
    {1, -3, 12}, {1, -1, 26}, {1, 1, 30}, {1, 3, 16},
    {2, -2, 12}, {2, 0, 26}, {2, 2, 12},
    {3, -3, 5}, {3, -1, 12}, {3, 1, 12}, {3, 3, 5},
};
// clang-format on
}  // namespace

TSteveArcheDitherer::TSteveArcheDitherer(int width, TColorLookup& lookup)
    : TErrorArrayDitherer(width, lookup, Kernel, 200) {}

}  // namespace pixmoor
