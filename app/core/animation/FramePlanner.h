#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/animation/AnimationPalette.h"
#include "platform/Geometry.h"

namespace pixmoor {

// One frame of an animated avatar's GIF as it is written: its place on the screen, its
// indices (Place's width by height, rows top to bottom), the index that stands for a
// transparent pixel when any does, and what happens to its place before the next frame
// (the GIF disposal method: 1 leaves it, 2 clears it to transparent, 3 brings back what
// was there before).
struct TPlannedFrame {
    TRect Place;
    std::vector<std::uint8_t> Pixels;
    std::optional<std::uint8_t> Transparent;
    int Disposal = 1;
};

inline constexpr int KeepDisposal = 1;
inline constexpr int ClearDisposal = 2;
inline constexpr int RestoreDisposal = 3;

// Plans the frames that show the indexed pictures one after another on a width x height
// screen. The first frame is the picture cut to its visible pixels; each later one covers
// only the rectangle where the screen must change, after the disposal method of the frame
// before it that leaves the least to change, and inside it either repeats the pixels that
// already show or leaves them transparent, whichever codes smaller. Without a transparent
// slot a frame leaves pixels transparent through an index that none of its changed
// pixels uses, when there is one. The last frame leaves the screen ready for the first
// again, also for a viewer that does not empty the screen between passes.
std::vector<TPlannedFrame> PlanFrames(const TIndexedAnimation& indexed, int width, int height);

}  // namespace pixmoor
