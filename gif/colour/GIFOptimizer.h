#pragma once

#include "gif/model/GIFSettings.h"

namespace pixmoor {

class TGIFImage;

// Makes a document smaller and cleaner before it is written, by the work groups in
// `options`: colour tables compacted by use (toColorTable), unused transparency,
// needless disposal methods and extensions dropped (toCleanup), pixels that repeat the
// previous frame made transparent (toMerge), transparent frames cropped to their visible
// pixels and emptied frames deleted (toCrop). Reports "Optimizing..." progress and holds
// the document's painters off while it works.
//
// toReduceColors reduces nothing; without toCleanup it refuses rkGivenPalette (no palette
// can be given here) with "Invalid reduction method" after the other work. `dither` and
// `depth` are not used.
void Tidy(TGIFImage& image, TTidyOptions options, TReductionKind kind, TDitherKind dither,
          int depth);

}  // namespace pixmoor
