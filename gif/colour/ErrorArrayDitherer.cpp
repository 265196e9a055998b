/*
 * Error diffusion over any weight table: MapPixel adds the current row's accumulated error to the
 * pixel, maps it, and spreads the difference into the accumulator rows; NextRow retires the
 * current row and moves the others up.
 */
#include "gif/colour/ErrorArrayDitherer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace pixmoor {

TErrorArrayDitherer::TErrorArrayDitherer(int width, TColorLookup& lookup,
                                         const TDitherKernel& kernel)
    : TDitherEngine(width, lookup), m_kernel(kernel.Weights), m_divisor(kernel.Divisor) {
    // Rows is the deepest kernel row plus one and the guard the widest sideways reach: Stucki over
    // width 10 gives 3 rows of 10 + 2 × 2 = 14 slots.
    int rows = 1;
    for (const TKernelWeight& weight : m_kernel) {
        rows = std::max(rows, weight.Row + 1);
        m_guard = std::max(m_guard, std::abs(weight.Offset));
    }
    const std::size_t slots =
        static_cast<std::size_t>(width) + 2 * static_cast<std::size_t>(m_guard);
    for (auto& channel : m_errors) {
        channel.assign(static_cast<std::size_t>(rows), std::vector<std::int32_t>(slots, 0));
    }
}

std::uint8_t TErrorArrayDitherer::MapPixel(TRGB& color) {
    const int slot = ScanColumn() + m_guard;
    const int step = ScanStep();
    TChannels wanted = Channels(color);
    for (std::size_t c = 0; c < 3; ++c) {
        wanted[c] =
            DiffusedValue(wanted[c], m_errors[c][0][static_cast<std::size_t>(slot)], m_divisor);
    }
    color = ToRGB(wanted);
    const std::uint8_t index = TDitherEngine::MapPixel(color);
    const TChannels chosen = Channels(color);
    for (std::size_t c = 0; c < 3; ++c) {
        const int error = wanted[c] - chosen[c];
        if (error == 0) {
            continue;
        }
        for (const TKernelWeight& weight : m_kernel) {
            // Offsets are multiplied by the scan direction, so on a right-to-left row +1 still
            // means the next pixel visited; with every offset's size at most the guard, the index
            // stays inside the array.
            const auto target = static_cast<std::size_t>(slot + weight.Offset * step);
            m_errors[c][static_cast<std::size_t>(weight.Row)][target] += weight.Weight * error;
        }
    }
    return index;
}

void TErrorArrayDitherer::NextRow() {
    for (auto& channel : m_errors) {
        std::fill(channel.front().begin(), channel.front().end(), 0);
        // Swaps the arrays' buffers, no copying: the next row becomes the current one and
        // the cleared one waits at the bottom.
        std::rotate(channel.begin(), channel.begin() + 1, channel.end());
    }
    TDitherEngine::NextRow();
}

}  // namespace pixmoor
