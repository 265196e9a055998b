#pragma once

#include <cstdint>

#include "platform/Bitmap.h"

namespace pixmoor {

// How a GIF, which knows only clear or opaque pixels, keeps an avatar's alpha
// (TAlphaFormat::afDefined): a pixel of alpha below one half is clear, any other opaque in
// its own colour.

// The least alpha a pixel keeps opaque in a GIF.
inline constexpr std::uint8_t GifOpaqueAlpha = 128;

// True when the avatar has alpha of its own.
bool HasAlpha(const TBitmap& avatar);
// The avatar's colours at 24 bits, without alpha or a transparent colour.
TBitmap GifColours(const TBitmap& avatar);
// True where the GIF of the avatar is clear: alpha below one half for an avatar with alpha,
// else the transparent colour of a transparent avatar.
bool IsGifClear(const TBitmap& avatar, int x, int y);
// A 1-bit mask of the avatar's size, set where the GIF is clear.
TBitmap GifClearMask(const TBitmap& avatar);
// Gives the decoded GIF of that avatar the alpha the file holds: clear where the mask is
// set (and white there, as a viewer that ignores alpha shows it), opaque elsewhere.
void ShowGifClear(TBitmap& shown, const TBitmap& avatar);

}  // namespace pixmoor
