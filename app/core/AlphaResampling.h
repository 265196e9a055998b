#pragma once

#include "app/core/BilinearResampler.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// A resampler of 24-bit pictures, as ResampleBilinear and ResampleArea are.
using TResampler = void (*)(TBitmap& Source, TBitmap& Target, TResampleProgress& progress);

// Shrinks a picture with alpha (TAlphaFormat::afDefined) into Target (whose size the caller
// has set) with the resampler, on colours premultiplied by their alpha: a clear pixel adds
// nothing to its neighbours, whatever colour it holds, so edges show no fringe of it.
// Target ends up at 32 bits with alpha; where it is clear its colour is white, as a viewer
// that ignores alpha then shows the picture on white. Progress is reported once, as the
// resampler reports it.
void ResampleKeepingAlpha(const TBitmap& Source, TBitmap& Target, TResampleProgress& progress,
                          TResampler resample);

// Makes every clear pixel of a picture with alpha white, for the same viewers; any other
// picture is left as it is.
void WhitenClearPixels(TBitmap& picture);

}  // namespace pixmoor
