#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

namespace pixmoor {

// Up to this quality the GIF avatar is reduced to the web colour cube and then optimised;
// above it the octree picks its palette.
inline constexpr int HighestTidiedGifQuality = 75;
// The octree's colours, as bits: 8 gives up to 256.
inline constexpr int FullOctreeDepth = 8;

enum class TAvatarFormat { Jpeg, Gif };

// How an avatar is encoded: JPEG at Quality, or GIF by the rule the quality chooses
// (octree above 75, web cube and optimizer at 75 or below). OctreeDepth below 8 gives the
// octree fewer colours, for a file that must be smaller.
struct TAvatarEncoding {
    TAvatarFormat Format = TAvatarFormat::Jpeg;
    int Quality = 100;
    int OctreeDepth = FullOctreeDepth;
};

// An avatar that no encoding brings within the byte limit.
class EAvatarTooLarge : public Exception {
    using Exception::Exception;
};

// True for the file-type keys an avatar can be saved under: ".JPG", ".JPEG" and ".GIF".
bool IsAvatarKey(const std::string& key);
// The format for a key that IsAvatarKey accepts.
TAvatarFormat AvatarFormatOf(const std::string& key);

// The refusal of any other key: the key in double quotes, then " Is not a supported
// file type".
std::string UnsupportedTypeMessage(const std::string& key);

// The avatar's file as it would be written. A transparent avatar makes every pixel of its
// transparent colour transparent in a GIF; a JPEG never carries transparency.
std::vector<std::uint8_t> EncodeAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);

// The avatar as a viewer shows its file (bytes that EncodeAvatar wrote in that format):
// JPEG's artefacts and GIF's fewer colours included; a GIF's transparent pixels keep the
// avatar's transparent colour and the result is marked transparent.
TBitmap AvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes,
                      TAvatarFormat format);

// The best encoding whose file has at most maxBytes: for JPEG the highest quality up to
// the asked one; for GIF the quality's own rule, then the other rule, then the octree
// with ever fewer colours. Raises EAvatarTooLarge, naming the smallest size reached, when
// none fits.
struct TFittedAvatar {
    TAvatarEncoding Encoding;
    std::vector<std::uint8_t> Bytes;
};
TFittedAvatar FitAvatarToBytes(const TBitmap& avatar, const TAvatarEncoding& asked,
                               std::size_t maxBytes);

// Writes the avatar by the file-type key of fileName at the quality, within maxBytes when
// given. The file is replaced only once it has been written in full; nothing is written
// when the avatar cannot fit. Raises EInvalidGraphic with UnsupportedTypeMessage for any
// other key, and what encoding and writing raise.
void SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality,
                    std::optional<std::size_t> maxBytes = std::nullopt);

}  // namespace pixmoor
