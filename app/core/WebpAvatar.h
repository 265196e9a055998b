#pragma once

#include <cstdint>
#include <vector>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// The WebP avatar: lossy at the encoding's quality, with its alpha when any pixel is not
// opaque.
std::vector<std::uint8_t> EncodeWebpAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);
// The file decoded as a viewer shows it, its artefacts included.
TBitmap WebpAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
