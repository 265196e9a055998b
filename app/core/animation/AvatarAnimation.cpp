/*
 * Turns a reader's frames into avatar frames at the fitted size. Each played frame is shrunk by
 * one TFrameResizer into a picture and its on-white colours. Append then merges that picture into
 * the previous frame when it looks the same, or adds it as a new frame, stopping once the frames
 * would hold more than maxPixels.
 */
#include "app/core/animation/AvatarAnimation.h"

#include <algorithm>

#include "app/core/BilinearResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/animation/FrameResizer.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace pixmoor {

namespace {

constexpr int AlphaByte = 3;

bool HasTransparency(const TRgbaPixels& picture) {
    // Starts at the fourth byte and steps a whole pixel, so only alpha bytes are read.
    for (std::size_t i = AlphaByte; i < picture.Bytes.size(); i += RgbaBytes) {
        if (picture.Bytes[i] == 0) {
            return true;
        }
    }
    return false;
}

// Adds the picture as a new frame, or its delay to the last frame when it shows the same.
void Append(TAvatarAnimation& animation, const TRgbaPixels& picture,
            const std::vector<std::uint8_t>& seen, int delay, std::int64_t maxPixels) {
    // A repeated picture merges only when both Picture and Seen match and the summed delay fits:
    // delays 60000 and 10000 sum to 70000, above 65535, so they stay two frames.
    if (!animation.Frames.empty()) {
        TAvatarFrame& last = animation.Frames.back();
        if (last.Picture.Bytes == picture.Bytes && last.Seen == seen &&
            last.Delay + delay <= MaxFrameDelay) {
            last.Delay += delay;
            return;
        }
    }
    const std::int64_t framePixels = std::int64_t{picture.Width} * picture.Height;
    // Checked before the push, counting the new frame: 64 x 64 frames under 2^26 pixels allow
    // 16384 frames, and the 16385th throws.
    if (static_cast<std::int64_t>(animation.Frames.size() + 1) * framePixels > maxPixels) {
        throw EInvalidGraphic(Format(
            "The animation is too long for an avatar: more than %lld frames of %d x %d pixels",
            static_cast<long long>(maxPixels / framePixels), picture.Width, picture.Height));
    }
    animation.Frames.push_back({picture, seen, delay});
}

}  // namespace

bool TAvatarAnimation::AnyTransparent() const {
    return std::any_of(Frames.begin(), Frames.end(),
                       [](const TAvatarFrame& frame) { return HasTransparency(frame.Picture); });
}

long long TAvatarAnimation::Duration() const {
    long long total = 0;
    for (const TAvatarFrame& frame : Frames) {
        total += frame.Delay;
    }
    return total;
}

TAvatarAnimation ReadAvatarAnimation(TAnimationReader& reader, int maxWidth, int maxHeight,
                                     TShrinkFilter filter, std::int64_t maxPixels) {
    TAvatarAnimation animation;
    animation.LoopCount = reader.LoopCount();
    const TFitResult fit = FitToLimits(reader.Width(), reader.Height(), maxWidth, maxHeight);
    // When no resize is needed, the reader's own size is kept.
    animation.Width = fit.Resize ? fit.TargetWidth : reader.Width();
    animation.Height = fit.Resize ? fit.TargetHeight : reader.Height();
    CheckResampleSizes(reader.Width(), reader.Height(), animation.Width, animation.Height);
    TFrameResizer resizer(reader.Width(), reader.Height(), animation.Width, animation.Height,
                          filter);
    // Declared outside the loop because the resizer rewrites only what changed, so these must
    // carry the previous frame's pixels into the next call; Append copies them.
    TRgbaPixels picture;
    std::vector<std::uint8_t> seen;
    while (reader.Next()) {
        resizer.Resize(reader.Canvas(), reader.Changed(), picture, seen);
        Append(animation, picture, seen, reader.Delay(), maxPixels);
    }
    if (animation.Frames.empty()) {
        throw EInvalidGraphic("The animation has no frame to show");
    }
    return animation;
}

}  // namespace pixmoor
