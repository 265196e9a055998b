#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AvatarFormats.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

namespace pixmoor {

// An avatar that no encoding brings within the byte limit.
class EAvatarTooLarge : public Exception {
    using Exception::Exception;
};

// The refusal of a key that no output format has: the key in double quotes, then " Is not a
// supported file type".
std::string UnsupportedTypeMessage(const std::string& key);

// The avatar's file as it would be written, by its output format's encoder.
std::vector<std::uint8_t> EncodeAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding);

// The avatar as a viewer shows its file (bytes that EncodeAvatar wrote in that format):
// JPEG's artefacts and GIF's fewer colours included.
TBitmap AvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes,
                      TAvatarFormat format);

// The best encoding whose file has at most maxBytes: the first of the output format's size
// steps that fits. Raises EAvatarTooLarge, naming the smallest size reached, when none
// fits.
struct TFittedAvatar {
    TAvatarEncoding Encoding;
    std::vector<std::uint8_t> Bytes;
};
TFittedAvatar FitAvatarToBytes(const TBitmap& avatar, const TAvatarEncoding& asked,
                               std::size_t maxBytes);

// Writes the avatar in the output format that the file-type key of fileName chooses, at the
// quality, within maxBytes when given. The file is replaced only once it has been written
// in full; nothing is written when the avatar cannot fit. Raises EInvalidGraphic with
// UnsupportedTypeMessage for a key of no output format, and what encoding and writing
// raise.
void SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality,
                    std::optional<std::size_t> maxBytes = std::nullopt);

}  // namespace pixmoor
