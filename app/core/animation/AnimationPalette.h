#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/animation/AvatarAnimation.h"
#include "platform/Bitmap.h"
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

// The same for one animation indexed to one palette choice after another, as a byte limit
// tries them: what every choice needs to know of the animation (whether any pixel is
// transparent, its own colours when they are few, the octree's samples) is worked out
// once. The animation must outlive the indexer.
class TAnimationIndexer {
public:
    explicit TAnimationIndexer(const TAvatarAnimation& animation);

    TIndexedAnimation Index(const TPaletteChoice& choice);

private:
    const TAvatarAnimation& m_animation;
    bool m_transparent;
    // The animation's own colours when there are at most 256.
    std::optional<std::vector<TColor>> m_distinct;
    // Made when an octree first needs them.
    std::optional<TBitmap> m_samples;
};

}  // namespace pixmoor
