/*
 * Fixed weight tables for TErrorArrayDitherer, each paired with the divisor its accumulated errors
 * are divided by.
 */
#include "gif/colour/DitherKernels.h"

namespace pixmoor {

namespace {

// clang-format off
// {row, offset, weight}: row 0 is the current row, offsets count in the scan direction.
constexpr TKernelWeight Stucki[] = {
    {0, 1, 8}, {0, 2, 4},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
    {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1},
};
constexpr TKernelWeight Sierra[] = {
    {0, 1, 5}, {0, 2, 3},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 5}, {1, 1, 4}, {1, 2, 2},
                {2, -1, 2}, {2, 0, 3}, {2, 1, 2},
};
constexpr TKernelWeight JarvisJudiceNinke[] = {
    {0, 1, 7}, {0, 2, 5},
    {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5}, {1, 2, 3},
    {2, -2, 1}, {2, -1, 3}, {2, 0, 5}, {2, 1, 3}, {2, 2, 1},
};
constexpr TKernelWeight Burkes[] = {
    {0, 1, 8}, {0, 2, 4},
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
};
// Reaches three pixels sideways and three rows down, so its engine keeps four accumulator rows
// with three guard slots at each end.
constexpr TKernelWeight StevensonArce[] = {
    {0, 2, 32},
    {1, -3, 12}, {1, -1, 26}, {1, 1, 30}, {1, 3, 16},
    {2, -2, 12}, {2, 0, 26}, {2, 2, 12},
    {3, -3, 5}, {3, -1, 12}, {3, 1, 12}, {3, 3, 5},
};
// clang-format on

}  // namespace

// Each divisor equals its table's weight sum, so a pixel's whole error is passed on: Stucki
// 8+4+2+4+8+4+2+1+2+4+2+1 = 42, Stevenson-Arce 32+84+50+34 = 200.
const TDitherKernel StuckiKernel{Stucki, 42};
const TDitherKernel SierraKernel{Sierra, 32};
const TDitherKernel JarvisJudiceNinkeKernel{JarvisJudiceNinke, 48};
const TDitherKernel BurkesKernel{Burkes, 32};
const TDitherKernel StevensonArceKernel{StevensonArce, 200};

}  // namespace pixmoor
