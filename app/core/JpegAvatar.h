#pragma once

#include <cstdint>
#include <vector>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// The JPEG avatar: written at the encoding's quality, which is also the first a byte limit
// tries before every lower one.
std::vector<std::uint8_t> EncodeJpegAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);
std::vector<TAvatarEncoding> JpegSizeSteps(const TAvatarEncoding& asked);
// The file decoded as a viewer shows it, its artefacts included.
TBitmap JpegAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
