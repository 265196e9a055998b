#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// Up to this quality the GIF avatar is reduced to the web colour cube and then optimised;
// above it the octree picks its palette.
inline constexpr int HighestTidiedGifQuality = 75;

// The GIF avatar: above quality 75 an octree palette of the avatar's own colours, at 75 or
// below the web colour cube and then the optimizer; with Colors an octree palette of that
// many colours and then the optimizer. An avatar with alpha is clear where its alpha is
// below one half (GifAlpha.h); any other transparent avatar makes every pixel of its
// transparent colour transparent.
std::vector<std::uint8_t> EncodeGifAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);
// For a byte limit: the asked rule, then the other, then the most colours that fit.
std::optional<TFittedAvatar> FitGifToBytes(TSizeTrial& trial, const TAvatarEncoding& asked);
// The file decoded as a viewer shows it, with its fewer colours; for an avatar with alpha,
// with the alpha the file keeps, else its transparent pixels keep the avatar's transparent
// colour and the result is marked transparent.
TBitmap GifAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor
