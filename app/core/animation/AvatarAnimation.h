#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/Conversion.h"
#include "app/core/animation/AnimationReader.h"
#include "formats/RgbaPixels.h"

namespace pixmoor {

// One picture of an animated avatar and how long it shows, in hundredths of a second.
// Its pixels are those of TAnimationReader: opaque, or transparent and all zero. Seen is
// the picture as the shrunk source shows it on white before any pixel is made opaque or
// transparent (red, green, blue per pixel): what a coded frame is measured against.
struct TAvatarFrame {
    TRgbaPixels Picture;
    std::vector<std::uint8_t> Seen;
    int Delay = 0;
};

// An animated avatar before it is coded: its pictures at the avatar's size, and the
// source's looping count (none when the source had no looping extension).
struct TAvatarAnimation {
    int Width = 0;
    int Height = 0;
    std::vector<TAvatarFrame> Frames;
    std::optional<std::uint16_t> LoopCount;

    bool AnyTransparent() const;
    // The whole time of one pass, in hundredths of a second.
    long long Duration() const;
};

// The largest delay a GIF frame can carry.
inline constexpr int MaxFrameDelay = 65535;
// The most pixels all frames of an animated avatar may hold together, a cap against a
// file of countless tiny frames: more than 6000 frames of 102 x 102.
inline constexpr std::int64_t MaxAnimationPixels = std::int64_t{1} << 26;

// Plays the whole animation and fits every picture into the limits as a still source is
// fitted (never enlarged), shrunk with the filter. A picture that shows the same as the
// one before adds its delay to that one (up to MaxFrameDelay) instead of becoming a frame.
// Raises EInvalidGraphic when the animation has no frame, when it fits to a side of 0 or
// when its frames would hold more than maxPixels, and what the reader raises.
TAvatarAnimation ReadAvatarAnimation(TAnimationReader& reader, int maxWidth, int maxHeight,
                                     TShrinkFilter filter,
                                     std::int64_t maxPixels = MaxAnimationPixels);

}  // namespace pixmoor
