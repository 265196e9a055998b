#pragma once

#include "app/core/BilinearResampler.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// Shrinks Source into Target (whose size the caller has set) by averaging, for every
// target pixel, exactly the source area it covers, partly covered pixels by the part they
// give. Unlike the bilinear filter, which samples 2 x 2 source pixels however far it
// shrinks, every source pixel counts, so fine detail turns into its average colour
// instead of moire and jagged edges. Both end up at 24 bits per pixel; Source is
// otherwise unchanged. Refuses what CheckResampleSizes refuses.
void ResampleArea(TBitmap& Source, TBitmap& Target, TResampleProgress& progress);

}  // namespace pixmoor
