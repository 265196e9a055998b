/*
 * Makes an animated avatar. It opens the source's animation, wraps it in a cropping reader when
 * any crop is set, and reads frames fitted to the limits. It then codes them in the palette that
 * the quality picks, searching within the byte limit when there is one.
 */
#include "app/core/animation/AnimatedAvatar.h"

#include "app/core/AvatarSaving.h"
#include "app/core/GifAvatar.h"
#include "app/core/animation/AnimationEncoding.h"
#include "app/core/animation/AnimationSource.h"
#include "app/core/animation/AvatarAnimation.h"
#include "app/core/animation/CroppedAnimationReader.h"

namespace pixmoor {

TPaletteChoice PaletteForQuality(int quality) {
    // A quality equal to HighestTidiedGifQuality still gets the web cube, and only higher ones get
    // the octree.
    return quality > HighestTidiedGifQuality ? TPaletteChoice{TAnimationColors::Octree, 256}
                                             : TPaletteChoice{TAnimationColors::WebCube, 256};
}

TFittedAnimation ChooseAnimationEncoding(const TAvatarAnimation& animation, int quality,
                                         std::optional<std::size_t> maxBytes,
                                         std::stop_token stop) {
    const TPaletteChoice palette = PaletteForQuality(quality);
    if (maxBytes) {
        return FitAnimationToBytes(animation, palette, *maxBytes, std::move(stop));
    }
    // With no limit nothing is given up, so the rest of the result is left empty.
    return {EncodeAnimation(animation, palette), {}};
}

std::optional<TFittedAnimation> MakeAnimatedAvatar(const std::string& source,
                                                   const TAnimationSettings& settings,
                                                   TSourceReport* report) {
    std::unique_ptr<TAnimationReader> reader;
    {
        // The block confines fits to the opening of the animation, and reading and coding run
        // after it is gone.
        const TUnfittableRefusal fits(settings.MaxWidth, settings.MaxHeight, settings.Crop);
        reader = OpenAnimation(source, report);
    }
    if (!reader) {
        return std::nullopt;
    }
    if (settings.Crop.Any()) {
        reader = std::make_unique<TCroppedAnimationReader>(std::move(reader), settings.Crop);
    }
    const TAvatarAnimation animation =
        ReadAvatarAnimation(*reader, settings.MaxWidth, settings.MaxHeight, settings.Filter);
    // No stop token is passed, so this byte search is never asked to stop.
    return ChooseAnimationEncoding(animation, settings.Quality, settings.MaxBytes);
}

}  // namespace pixmoor
