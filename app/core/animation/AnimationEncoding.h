#pragma once

#include <cstdint>
#include <vector>

#include "app/core/animation/AnimationPalette.h"
#include "app/core/animation/AvatarAnimation.h"

namespace pixmoor {

// The animated avatar's GIF file: one global colour table, the indexed pictures planned
// as PlanFrames plans them, each frame with its delay, the looping extension when the
// source had one, and the optimizer's colour-table and clean-up work on the result.
// `indexed` holds the animation's pictures as IndexAnimation gives them.
std::vector<std::uint8_t> EncodeAnimation(const TAvatarAnimation& animation,
                                          const TIndexedAnimation& indexed);
// The same with the pictures indexed by the palette choice.
std::vector<std::uint8_t> EncodeAnimation(const TAvatarAnimation& animation,
                                          const TPaletteChoice& palette);

}  // namespace pixmoor
