#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gif/colour/DitherEngine.h"
#include "gif/colour/DitherKernels.h"

namespace pixmoor {

// The error-diffusion engine that keeps one array of accumulators per kernel row and
// channel, for any kernel of DitherKernels.h. Each array has spare slots at both ends, as many as
// the kernel reaches sideways, so positions beside the picture land in slots nobody reads. The
// accumulators hold the errors times the kernel's divisor.
class TErrorArrayDitherer : public TDitherEngine {
public:
    // The kernel must outlive the engine, as the tables of DitherKernels.h do.
    TErrorArrayDitherer(int width, TColorLookup& lookup, const TDitherKernel& kernel);

    std::uint8_t MapPixel(TRGB& color) override;
    void NextRow() override;

private:
    std::span<const TKernelWeight> m_kernel;
    int m_divisor;
    int m_guard = 0;
    // [channel][kernel row]
    std::array<std::vector<std::vector<std::int32_t>>, 3> m_errors;
};

}  // namespace pixmoor
