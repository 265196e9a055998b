#pragma once

#include <string>

#include "platform/Bitmap.h"

namespace pixmoor {

// Up to this quality the GIF avatar is reduced to the web colour cube and then optimised;
// above it the octree picks its palette.
inline constexpr int HighestTidiedGifQuality = 75;

// True for the file-type keys an avatar can be saved under: ".JPG", ".JPEG" and ".GIF".
bool IsAvatarKey(const std::string& key);

// The refusal of any other key: the key in double quotes, then " Is not a supported
// file type".
std::string UnsupportedTypeMessage(const std::string& key);

// Writes the avatar by the file-type key of fileName: JPEG at the quality (1..100), or
// GIF with the colour handling that the quality chooses. A transparent avatar makes
// every pixel of its transparent colour transparent in a GIF; a JPEG never carries
// transparency. The file is replaced only once it has been written in full. Raises
// EInvalidGraphic with UnsupportedTypeMessage for any other key, and what encoding and
// writing raise.
void SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality);

}  // namespace pixmoor
