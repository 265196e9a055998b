#pragma once

namespace pixmoor {

struct TFitResult {
    bool Resize = false;
    int TargetWidth = 0;
    int TargetHeight = 0;
};

// The largest size with the source's aspect ratio that fits inside the limits, worked
// out in 32-bit floats with halves rounded to even, exactly as the avatars have always
// been sized. A source that already fits gives Resize false and is never enlarged.
// Raises EZeroDivide for a source of height 0 (EInvalidOp when the width is 0 too).
// A very long, thin source can fit to a side of 0; the resampler refuses that.
TFitResult FitToLimits(int SourceWidth, int SourceHeight, int MaxWidth, int MaxHeight);

}  // namespace pixmoor
