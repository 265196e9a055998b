#pragma once

#include <memory>
#include <string>

#include "app/core/Conversion.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// The bilinear avatar of a PNG file made while the file decodes, from the few rows the
// filter reads, so a picture of any size is never held whole; with a crop, of the part it
// keeps. The pixels and the progress reports are those of the whole road (load, crop, fit,
// ResampleBilinear). Raises ECropOutsidePicture as CroppedRectangle does. Returns null, having
// reported nothing, where that road must give the answer: a picture with transparency or
// interlaced (TPNGRowReader::Streams), one that needs no shrinking, shrinks to nothing or
// is wider or taller than the resampler takes, and a file that is damaged or refused, so
// that its refusal is the whole road's. Raises EFOpenError for a file it cannot open.
std::unique_ptr<TBitmap> StreamPngAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                         TConversionProgress& progress,
                                         const TSourceCrop& crop = {});

}  // namespace pixmoor
