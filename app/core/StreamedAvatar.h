#pragma once

#include <functional>
#include <memory>

#include "app/core/Conversion.h"
#include "app/core/FitToLimits.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// Whether a streamed road can make the avatar: the picture must shrink, and to at least one
// pixel each way. The whole road gives the picture that fits as loaded, and the refusal of
// one that shrinks to nothing.
bool ShrinksToSomething(const TFitResult& fit);

// The end of a road that made its avatar while the file decoded: reports the picture as
// loaded (width x height, upright) and fitted, as the whole road does once it holds the
// picture, then lets fill resample into a new target of the fit's size.
std::unique_ptr<TBitmap> ReportStreamedAvatar(TConversionProgress& progress, int width, int height,
                                              const TFitResult& fit,
                                              const std::function<void(TBitmap&)>& fill);

}  // namespace pixmoor
