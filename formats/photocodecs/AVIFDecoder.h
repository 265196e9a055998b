#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace pixmoor {

// An AVIF file's primary picture through libavif, kept with its alpha and turned upright by
// its rotation and mirroring when autoOrient says so. Raises EInvalidGraphic "AVIF image
// is not valid: <reason>".
TBitmap DecodeAVIF(std::span<const std::uint8_t> file, bool autoOrient);

}  // namespace pixmoor
