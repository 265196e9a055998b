#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/core/Conversion.h"
#include "app/core/SourceLoading.h"
#include "app/core/animation/AnimationByteLimit.h"
#include "app/core/animation/AnimationPalette.h"

namespace pixmoor {

// How an animated avatar is made: the limits and filter of the still avatar, its
// quality (which chooses the colours as it does for a still GIF), an optional byte
// limit and the part of every frame that is kept.
struct TAnimationSettings {
    int MaxWidth = 102;
    int MaxHeight = 102;
    TShrinkFilter Filter = TShrinkFilter::Bilinear;
    int Quality = 100;
    std::optional<std::size_t> MaxBytes;
    TSourceCrop Crop;
};

// The colours the quality gives, as for a still GIF: above 75 an octree of 256 colours,
// at 75 or below the web cube.
TPaletteChoice PaletteForQuality(int quality);

// The animated avatar's file that a save with these settings writes: the animation coded
// in the quality's colours, or within maxBytes what FitAnimationToBytes makes (raising
// what it raises, EAbort once `stop` is requested included). The saved sizes, the preview
// and the save all take it from here, so what is shown is what is written.
TFittedAnimation ChooseAnimationEncoding(const TAvatarAnimation& animation, int quality,
                                         std::optional<std::size_t> maxBytes,
                                         std::stop_token stop = {});

// The animated avatar's file for the source, with what a byte limit made it give up; none
// when the source has no animation (a GIF or WebP file of a single frame, or any other
// type). Loading warnings go to the report. Raises what reading and coding raise,
// ECropOutsidePicture for a crop outside the animation's canvas, and EAvatarTooLarge when
// the byte limit cannot be met.
std::optional<TFittedAnimation> MakeAnimatedAvatar(const std::string& source,
                                                   const TAnimationSettings& settings,
                                                   TSourceReport* report = nullptr);

}  // namespace pixmoor
