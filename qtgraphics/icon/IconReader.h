#pragma once

#include <cstdint>
#include <span>

#include "qtgraphics/icon/IconImage.h"

namespace pixmoor {

// Reads an .ico file held in memory and decodes its best image for an avatar: the
// largest, and on a tie the deepest. Images may be DIBs of any depth (1, 4, 8, 16, 24,
// 32 bits) or PNG. Raises EInvalidGraphic "Icon image is not valid: ..." for a damaged
// or unsupported file.
TIconImage ReadIcon(std::span<const std::uint8_t> file);

}  // namespace pixmoor
