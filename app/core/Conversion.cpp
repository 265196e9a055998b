#include "app/core/Conversion.h"

#include <limits>
#include <optional>

#include "app/core/AlphaResampling.h"
#include "app/core/AreaResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/SmoothJpegAvatar.h"
#include "app/core/SourceLoading.h"
#include "app/core/StreamedJpegAvatar.h"
#include "app/core/StreamedPngAvatar.h"
#include "platform/PixelBudget.h"

namespace pixmoor {

namespace {

bool FitsToNothing(int width, int height, int MaxWidth, int MaxHeight) {
    const TFitResult fit = FitToLimits(width, height, MaxWidth, MaxHeight);
    return fit.Resize && (fit.TargetWidth == 0 || fit.TargetHeight == 0);
}

// A picture whose shorter side fits to no pixels can never become an avatar, and its
// header says so before a pixel is decoded: such a file, perhaps a single row of a
// hundred million pixels, is refused at once instead of after its whole decode. A photo
// may still be turned upright, which swaps its sides, so the refusal waits for the
// resampler unless the picture fits to nothing either way up.
void RefuseUnfittable(std::int64_t width, std::int64_t height, int MaxWidth, int MaxHeight) {
    constexpr std::int64_t largestSide = std::numeric_limits<int>::max();
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide) {
        return;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    if (FitsToNothing(w, h, MaxWidth, MaxHeight) && FitsToNothing(h, w, MaxWidth, MaxHeight)) {
        const TFitResult fit = FitToLimits(w, h, MaxWidth, MaxHeight);
        RefuseAvatarSize(w, h, fit.TargetWidth, fit.TargetHeight);
    }
}

}  // namespace

TUnfittableRefusal::TUnfittableRefusal(int MaxWidth, int MaxHeight, const TSourceCrop& crop) {
    if (!crop.Any()) {
        m_watch.emplace([MaxWidth, MaxHeight](std::int64_t width, std::int64_t height) {
            RefuseUnfittable(width, height, MaxWidth, MaxHeight);
        });
    }
}

std::unique_ptr<TBitmap> ConvertSource(const std::string& fileName, int MaxWidth, int MaxHeight,
                                       TConversionProgress& progress, TShrinkFilter filter,
                                       const TSourceOptions& options) {
    progress.LoadingStarted();
    const std::string key = FileTypeKey(fileName);
    // The roads that stream never hold the whole upright picture that some callers show.
    const bool streams = !progress.WantsUprightSource();
    if (streams && (key == ".JPG" || key == ".JPEG")) {
        const auto road = filter == TShrinkFilter::Smooth ? SmoothJpegAvatar : StreamJpegAvatar;
        if (std::unique_ptr<TBitmap> avatar =
                road(fileName, MaxWidth, MaxHeight, progress, options)) {
            return avatar;
        }
    }
    if (streams && key == ".PNG" && filter == TShrinkFilter::Bilinear) {
        if (std::unique_ptr<TBitmap> avatar =
                StreamPngAvatar(fileName, MaxWidth, MaxHeight, progress, options.Crop)) {
            return avatar;
        }
    }
    auto working = std::make_unique<TBitmap>();
    TSourceReport report;
    bool loaded = false;
    {
        const TUnfittableRefusal fits(MaxWidth, MaxHeight, options.Crop);
        loaded = LoadSourceBitmap(*working, fileName, &report, options);
    }
    if (report.GifTransparent) {
        progress.GifSourceLoaded(*report.GifTransparent);
    }
    for (const std::string& warning : report.Warnings) {
        progress.Warning(warning);
    }
    if (loaded) {
        WhitenClearPixels(*working);
        progress.UprightSourceLoaded(*working);
        CropSource(*working, options.Crop);
    }
    progress.SourceLoaded(working->Width(), working->Height());
    if (!loaded) {
        return nullptr;
    }
    const TFitResult fit = FitToLimits(working->Width(), working->Height(), MaxWidth, MaxHeight);
    progress.Fitted();
    if (!fit.Resize) {
        return working;
    }
    auto target = std::make_unique<TBitmap>();
    // Width first, then height: a new bitmap grown this way starts white.
    target->SetWidth(fit.TargetWidth);
    target->SetHeight(fit.TargetHeight);
    if (working->AlphaFormat() == TAlphaFormat::afDefined) {
        const TResampler resample = filter == TShrinkFilter::Smooth ? TResampler{ResampleArea}
                                                                    : TResampler{ResampleBilinear};
        ResampleKeepingAlpha(*working, *target, progress, resample);
    } else if (filter == TShrinkFilter::Smooth) {
        ResampleArea(*working, *target, progress);
    } else {
        // A transparent GIF source makes a transparent avatar (the preview follows it), so
        // its transparent pixels must not darken the visible ones beside them.
        const bool transparent = report.GifTransparent.value_or(false);
        ResampleBilinear(
            *working, *target, progress,
            transparent ? TSourceTransparency::BottomLeftClear : TSourceTransparency::Opaque);
    }
    return target;
}

}  // namespace pixmoor
