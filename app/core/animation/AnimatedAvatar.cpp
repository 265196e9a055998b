#include "app/core/animation/AnimatedAvatar.h"

#include "app/core/AvatarSaving.h"
#include "app/core/GifAvatar.h"
#include "app/core/animation/AnimationEncoding.h"
#include "app/core/animation/AnimationSource.h"
#include "app/core/animation/AvatarAnimation.h"

namespace pixmoor {

TPaletteChoice PaletteForQuality(int quality) {
    return quality > HighestTidiedGifQuality ? TPaletteChoice{TAnimationColors::Octree, 256}
                                             : TPaletteChoice{TAnimationColors::WebCube, 256};
}

std::optional<TFittedAnimation> MakeAnimatedAvatar(const std::string& source,
                                                   const TAnimationSettings& settings,
                                                   TSourceReport* report) {
    std::unique_ptr<TAnimationReader> reader;
    {
        const TUnfittableRefusal fits(settings.MaxWidth, settings.MaxHeight);
        reader = OpenAnimation(source, report);
    }
    if (!reader) {
        return std::nullopt;
    }
    const TAvatarAnimation animation =
        ReadAvatarAnimation(*reader, settings.MaxWidth, settings.MaxHeight, settings.Filter);
    const TPaletteChoice palette = PaletteForQuality(settings.Quality);
    if (settings.MaxBytes) {
        return FitAnimationToBytes(animation, palette, *settings.MaxBytes);
    }
    return TFittedAnimation{EncodeAnimation(animation, palette), {}};
}

}  // namespace pixmoor
