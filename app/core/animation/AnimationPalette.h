#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/animation/AvatarAnimation.h"
#include "platform/Palette.h"

namespace pixmoor {

// How the colours of an animated avatar are chosen, as the still avatar's quality
// chooses them: an octree over all frames of at most Colors colours (2..256), or the
// 216-colour web cube.
enum class TAnimationColors { Octree, WebCube };
struct TPaletteChoice {
    TAnimationColors Kind = TAnimationColors::Octree;
    int Colors = 256;
    friend auto operator<=>(const TPaletteChoice&, const TPaletteChoice&) = default;
};

// The animation's pixels as colour indices: one palette for every frame, an index per
// pixel (rows top to bottom), and the palette's transparent slot when the animation has
// transparent pixels. The slot follows the colours (its index is Colors.Count()) and is
// never the nearest colour of any pixel.
struct TIndexedAnimation {
    TPalette Colors;
    std::optional<std::uint8_t> Transparent;
    std::vector<std::vector<std::uint8_t>> Frames;
};

// The palette and indices of the animation. Transparent pixels take a slot of their own,
// which leaves one colour fewer for the rest. Colours that fit are kept exactly; others
// come from an octree fed with samples of every frame, and each pixel takes its nearest.
TIndexedAnimation IndexAnimation(const TAvatarAnimation& animation, const TPaletteChoice& choice);

}  // namespace pixmoor
