#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/QtGraphics.h"

namespace pixmoor {

// Decodes an .ico file's best image into a picture drawn by QPainter. Raises
// EInvalidGraphic "Icon image is not valid: ..." for a damaged or unsupported file.
std::shared_ptr<const TIconPicture> ReadIconPicture(std::span<const std::uint8_t> file);

}  // namespace pixmoor
