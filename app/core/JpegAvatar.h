#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// The JPEG avatar: written at the encoding's quality.
std::vector<std::uint8_t> EncodeJpegAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);
// For a byte limit: the highest quality up to the asked one whose file fits.
std::optional<TFittedAvatar> FitJpegToBytes(TSizeTrial& trial, const TAvatarEncoding& asked);
// The file decoded as a viewer shows it, its artefacts included.
TBitmap JpegAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
