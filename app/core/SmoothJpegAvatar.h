#pragma once

#include <memory>
#include <string>

#include "app/core/Conversion.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// The smooth (area-averaged) avatar of a JPEG photo decoded at a fraction of its size
// (1/2, 1/4 or 1/8) by the library's scaled inverse DCT, which averages blocks of the
// photo instead of decoding their every pixel, so a large photo is neither decoded nor
// held at full size. The scale leaves at least four decoded pixels per avatar pixel on
// each side, which keeps the avatar within a level or so of averaging the full picture
// (or the part that a square or crop keeps). Returns null, having reported nothing, where
// the whole road gives the answer: a picture that needs no shrinking, fits to nothing or
// is too small for any scale, and a display of 8 bits or less, whose colour photos go
// through the two-pass quantizer. Raises ECropOutsidePicture as CroppedRectangle does.
std::unique_ptr<TBitmap> SmoothJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options);

}  // namespace pixmoor
