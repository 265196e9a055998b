#pragma once

#include <cstdint>
#include <vector>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// The JPEG avatar: written at the encoding's quality. An avatar with alpha is shown over the
// encoding's background first, as a JPEG holds no alpha.
std::vector<std::uint8_t> EncodeJpegAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);
// The file decoded as a viewer shows it, its artefacts included.
TBitmap JpegAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
