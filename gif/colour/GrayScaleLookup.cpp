/*
 * Maps a colour to its weighted grey, which is also its ramp index.
 */
#include "gif/colour/GrayScaleLookup.h"

namespace pixmoor {

std::uint8_t TGrayScaleLookup::NearestIndex(TRGB& color) {
    // The weights sum to 256, so white (256 x 255) shifted by 8 gives 255.
    const auto gray = static_cast<std::uint8_t>(GrayWeight(color) >> 8);
    color = {gray, gray, gray};
    return gray;
}

}  // namespace pixmoor
