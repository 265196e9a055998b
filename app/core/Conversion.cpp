#include "app/core/Conversion.h"

#include "app/core/AreaResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/SmoothJpegAvatar.h"
#include "app/core/SourceLoading.h"
#include "app/core/StreamedJpegAvatar.h"

namespace pixmoor {

std::unique_ptr<TBitmap> ConvertSource(const std::string& fileName, int MaxWidth, int MaxHeight,
                                       TConversionProgress& progress, TShrinkFilter filter,
                                       const TSourceOptions& options) {
    progress.LoadingStarted();
    const std::string key = FileTypeKey(fileName);
    if (key == ".JPG" || key == ".JPEG") {
        const auto road = filter == TShrinkFilter::Smooth ? SmoothJpegAvatar : StreamJpegAvatar;
        if (std::unique_ptr<TBitmap> avatar =
                road(fileName, MaxWidth, MaxHeight, progress, options)) {
            return avatar;
        }
    }
    auto working = std::make_unique<TBitmap>();
    TSourceReport report;
    const bool loaded = LoadSourceBitmap(*working, fileName, &report, options);
    if (report.GifTransparent) {
        progress.GifSourceLoaded(*report.GifTransparent);
    }
    for (const std::string& warning : report.Warnings) {
        progress.Warning(warning);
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
    if (filter == TShrinkFilter::Smooth) {
        ResampleArea(*working, *target, progress);
    } else {
        ResampleBilinear(*working, *target, progress);
    }
    return target;
}

}  // namespace pixmoor
