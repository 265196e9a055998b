/*
 * Shared ending of the streamed avatar roads: a test of whether streaming applies, then progress
 * reports and target sizing that match the whole road's.
 */
#include "app/core/StreamedAvatar.h"

namespace pixmoor {

bool ShrinksToSomething(const TFitResult& fit) {
    return fit.Resize && fit.TargetWidth > 0 && fit.TargetHeight > 0;
}

std::unique_ptr<TBitmap> ReportStreamedAvatar(TConversionProgress& progress, int width, int height,
                                              const TFitResult& fit,
                                              const std::function<void(TBitmap&)>& fill) {
    // SourceLoaded comes before Fitted, in the order the whole road reports them.
    progress.SourceLoaded(width, height);
    progress.Fitted();
    auto target = std::make_unique<TBitmap>();
    // Width first, then height, as the whole road sizes its target.
    target->SetWidth(fit.TargetWidth);
    target->SetHeight(fit.TargetHeight);
    fill(*target);
    return target;
}

}  // namespace pixmoor
