#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/QtGraphics.h"

namespace pixmoor {

// Reads a WMF or EMF file into a picture whose records QPainter plays. Raises
// EInvalidGraphic "Metafile is not valid: ..." for a damaged or unsupported file (such
// as an EMF whose drawing is all EMF+).
std::shared_ptr<const TMetafilePicture> ReadMetafilePicture(std::span<const std::uint8_t> file);

}  // namespace pixmoor
