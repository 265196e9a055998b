#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace pixmoor {

// A HEIF file's primary picture through libheif, kept with its alpha and turned upright by its
// rotation and mirroring when autoOrient says so. Raises EInvalidGraphic "HEIC image is
// not valid: <reason>".
TBitmap DecodeHEIF(std::span<const std::uint8_t> file, bool autoOrient);

}  // namespace pixmoor
