#pragma once

#include <span>

namespace pixmoor {

// One weight of an error-diffusion kernel. Row 0 is the current picture row, row 1 the
// next, and so on; the offset counts in the scan direction of the current row (+1 is the
// next pixel to be visited, -1 the one just visited).
struct TKernelWeight {
    int Row;
    int Offset;
    int Weight;
};

// An error-diffusion kernel: where the error of a pixel goes and how much of it, out of
// the divisor.
struct TDitherKernel {
    std::span<const TKernelWeight> Weights;
    int Divisor;
};

// The kernels that keep one error array per row (Floyd-Steinberg has an engine of its
// own): Stucki, Sierra and Jarvis-Judice-Ninke five pixels wide and three rows deep,
// Burkes Stucki's first two rows, Stevenson-Arce four rows over every other pixel.
extern const TDitherKernel StuckiKernel;
extern const TDitherKernel SierraKernel;
extern const TDitherKernel JarvisJudiceNinkeKernel;
extern const TDitherKernel BurkesKernel;
extern const TDitherKernel StevensonArceKernel;

}  // namespace pixmoor
