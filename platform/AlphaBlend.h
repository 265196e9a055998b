#pragma once

#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Color.h"

namespace pixmoor {

// One colour channel of a pixel of the given alpha shown over a background channel:
// the pixel by alpha/255, the background by the rest, rounded.
constexpr std::uint8_t OverBackground(std::uint8_t channel, std::uint8_t alpha,
                                      std::uint8_t background) {
    return static_cast<std::uint8_t>((channel * alpha + background * (255 - alpha) + 127) / 255);
}

// A bitmap with alpha (TAlphaFormat::afDefined) shown over a background colour, at 24
// bits; any other bitmap comes back as it is.
TBitmap Flattened(const TBitmap& picture, TColor background);

}  // namespace pixmoor
