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

// The best encoding whose file has at most maxBytes, searched by the output format from the
// asked encoding. Raises EAvatarTooLarge, naming the smallest size reached, when none
// fits.
TFittedAvatar FitAvatarToBytes(const TBitmap& avatar, const TAvatarEncoding& asked,
                               std::size_t maxBytes);

// The encoding a save with these settings writes, and its file: the asked one, or within
// maxBytes what FitAvatarToBytes picks. The saved sizes, "Show as saved" and the save all
// take it from here, so what is shown is what is written.
TFittedAvatar ChooseAvatarEncoding(const TBitmap& avatar, const TAvatarEncoding& asked,
                                   std::optional<std::size_t> maxBytes);

// What the byte limit gave up, in words such as "quality 61" or "16 colours"; empty when
// the asked encoding was kept.
std::string FittingChange(const TAvatarEncoding& asked, const TFittedAvatar& chosen);
// The change and the limit: "quality 61 to fit 4000 bytes", "16 colours to fit 3000 bytes";
// empty when the asked encoding was kept.
std::string FittingNote(const TAvatarEncoding& asked, const TFittedAvatar& chosen,
                        std::size_t maxBytes);

// Writes the avatar in the output format that the file-type key of fileName chooses, at the
// quality, within maxBytes when given, and returns the FittingNote of what it wrote. The
// file is replaced only once it has been written in full; nothing is written when the
// avatar cannot fit. A format without alpha shows an avatar with alpha over the
// background. Raises EInvalidGraphic with UnsupportedTypeMessage for a key of no output
// format, and what encoding and writing raise.
std::string SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality,
                           std::optional<std::size_t> maxBytes = std::nullopt,
                           TColor background = clWhite);

}  // namespace pixmoor
