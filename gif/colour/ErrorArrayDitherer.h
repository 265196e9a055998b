#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gif/colour/DitherEngine.h"

namespace pixmoor {

// One weight of an error-diffusion kernel. Row 0 is the current picture row, row 1 the
// next, and so on; the offset counts in the scan direction of the current row (+1 is the
// next pixel to be visited, -1 the one just visited).
struct TKernelWeight {
    int Row;
    int Offset;
    int Weight;
};

// The common part of the error-diffusion engines that keep one array of accumulators per
// kernel row and channel. Each array has spare slots at both ends, as many as the kernel
// reaches sideways, so positions beside the picture land in slots nobody reads. The
// accumulators hold the errors times the kernel's divisor.
class TErrorArrayDitherer : public TDitherEngine {
public:
    std::uint8_t MapPixel(TRGB& color) override;
    void NextRow() override;

protected:
    // The kernel must outlive the engine; the subclasses pass static tables.
    TErrorArrayDitherer(int width, TColorLookup& lookup, std::span<const TKernelWeight> kernel,
                        int divisor);

private:
    std::span<const TKernelWeight> m_kernel;
    int m_divisor;
    int m_guard = 0;
    // [channel][kernel row]
    std::array<std::vector<std::vector<std::int32_t>>, 3> m_errors;
};

}  // namespace pixmoor
