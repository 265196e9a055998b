#pragma once

#include <cstddef>
#include <vector>

#include "app/core/animation/AvatarAnimation.h"

namespace pixmoor {

// The order in which the animation's frames go when frames must go. A dropped frame's
// time goes to the kept frame before it, which shows in its place, so the first to go are
// those that differ least from the frame that would show instead, weighed by how long.
// The first frame never goes, nor a frame whose time would make the one before it show
// longer than a delay can say.
std::vector<std::size_t> DropOrder(const TAvatarAnimation& animation);

// The indices, in order, of the frames that stay when all but `keep` (at least one) go in
// the drop order, as far as it goes.
std::vector<std::size_t> FramesToKeep(const std::vector<std::size_t>& dropOrder, std::size_t frames,
                                      std::size_t keep);
std::vector<std::size_t> FramesToKeep(const TAvatarAnimation& animation, std::size_t keep);

// The animation with only the kept frames, each dropped frame's delay added to the kept
// frame before it, so the whole time stays the same.
TAvatarAnimation KeepFrames(const TAvatarAnimation& animation,
                            const std::vector<std::size_t>& kept);

}  // namespace pixmoor
