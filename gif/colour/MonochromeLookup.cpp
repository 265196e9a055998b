#include "gif/colour/MonochromeLookup.h"

#include "gif/colour/GrayScaleLookup.h"

namespace pixmoor {

std::uint8_t TMonochromeLookup::NearestIndex(TRGB& color) {
    // 127 x 256: a grey of 127 and darker is black.
    constexpr int Threshold = 32512;
    if (GrayWeight(color) > Threshold) {
        color = {255, 255, 255};
        return 1;
    }
    color = {0, 0, 0};
    return 0;
}

}  // namespace pixmoor
