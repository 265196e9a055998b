#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "app/core/animation/AnimationPalette.h"
#include "app/core/animation/AvatarAnimation.h"

namespace pixmoor {

// The best animated avatar within a byte limit, and what it gave up to fit: in words
// (empty when it gave up nothing), the colours when fewer than asked (else 0) and the
// frames it kept of all (both 0 when it kept every frame).
struct TFittedAnimation {
    std::vector<std::uint8_t> Bytes;
    std::string GivenUp;
    int FewerColors = 0;
    std::size_t KeptFrames = 0;
    std::size_t AllFrames = 0;
};

// What the limit gave up, as short as the still avatar's notes: "4 of 15 frames, 32
// colours"; empty when it gave up nothing.
std::string FittingChange(const TFittedAnimation& fitted);

// Gives up colours, then frames, as little as it can for the file to fit. Which one costs
// less differs from animation to animation (the measurements are in
// docs/animation-byte-limit.md), so it measures: for every number of colours on its
// ladder, from the most that fit with every frame upwards, it codes the most frames that
// still fit on a coarse ladder, keeps the one that comes closest to the animation
// (MeanPsnr), and then the most frames that fit with its colours. A dropped frame's time
// goes to the frame before it. Raises EAvatarTooLarge, naming the smallest
// size reached, when even two colours and a single frame do not fit. Raises EAbort, between
// two trials, once `stop` is requested.
TFittedAnimation FitAnimationToBytes(const TAvatarAnimation& animation, const TPaletteChoice& asked,
                                     std::size_t maxBytes, std::stop_token stop = {});

}  // namespace pixmoor
