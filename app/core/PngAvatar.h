#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// The PNG avatar, lossless unless the encoding asks for fewer colours: an 8-bit palette
// (with the alpha of each entry when any is not opaque) when it has at most 256 colours,
// else 24-bit colour, or colour and alpha when any pixel is not opaque. With Colors the
// colours are first brought down to a palette of that many (FittedPalette.h), and the
// alpha to as many levels as leave room in a palette for every colour at each.
std::vector<std::uint8_t> EncodePngAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);
// For a byte limit: lossless, then the most colours that fit.
std::optional<TFittedAvatar> FitPngToBytes(TSizeTrial& trial, const TAvatarEncoding& asked);
// The file decoded as a viewer shows it.
TBitmap PngAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
