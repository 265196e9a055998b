#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gif/colour/DitherEngine.h"

namespace pixmoor {

// Floyd-Steinberg error diffusion (7 ahead; 3, 5, 1 below, out of 16) with a single row
// of accumulators per channel, read and rewritten in the same pass, and running sums for
// the pixel ahead and the row below.
class TFloydSteinbergDitherer : public TDitherEngine {
public:
    TFloydSteinbergDitherer(int width, TColorLookup& lookup);

    std::uint8_t MapPixel(TRGB& color) override;
    void NextRow() override;

private:
    struct TChannelErrors {
        int Carry = 0;      // 7e, for the next pixel of this row
        int BelowSum = 0;   // the row below's error for the column just visited, so far
        int LastError = 0;  // e of the previous pixel
        // Slot k holds the row below's error of column k - 1 (times 16); slots 0 and
        // width + 1 catch what falls beside the picture.
        std::vector<std::int32_t> Slots;
    };

    std::array<TChannelErrors, 3> m_channels;
};

}  // namespace pixmoor
