#pragma once

#include "formats/RgbaPixels.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// The avatar as the encoders of the newer formats take it: rows top down, red, green,
// blue, alpha; an avatar without alpha of its own is opaque throughout.
TRgbaPixels AvatarRgba(const TBitmap& avatar);

}  // namespace pixmoor
