#pragma once

#include <memory>
#include <string>

#include "app/core/Conversion.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// The bilinear avatar of a JPEG file made while the file decodes, from the few rows the
// filter reads, so a photo of any size is never held whole and the rows nobody reads are
// skipped. The pixels, the progress reports and the errors are those of the whole road
// (load, crop, fit, ResampleBilinear). Returns null, having reported nothing, where that road
// must give the answer: a picture that needs no shrinking or cannot become an avatar
// within the limits, and a display of 8 bits or less, whose colour photos go through the
// library's two-pass quantizer and so need every pixel at once.
std::unique_ptr<TBitmap> StreamJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options);

}  // namespace pixmoor
