#include "app/core/AvatarSaving.h"

#include <algorithm>
#include <limits>

#include "app/core/SourceLoading.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"

namespace pixmoor {

std::string UnsupportedTypeMessage(const std::string& key) {
    return "\"" + key + "\" Is not a supported file type";
}

std::vector<std::uint8_t> EncodeAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    return AvatarOutputFormat(encoding.Format).Encode(avatar, encoding);
}

TBitmap AvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes,
                      TAvatarFormat format) {
    return AvatarOutputFormat(format).AsSaved(avatar, bytes);
}

// Size does not fall strictly with quality, so every candidate is tried in order until one
// fits; an avatar of at most 150 x 150 encodes in a millisecond or two.
TFittedAvatar FitAvatarToBytes(const TBitmap& avatar, const TAvatarEncoding& asked,
                               std::size_t maxBytes) {
    std::size_t smallest = std::numeric_limits<std::size_t>::max();
    for (const TAvatarEncoding& candidate : AvatarOutputFormat(asked.Format).SizeSteps(asked)) {
        std::vector<std::uint8_t> bytes = EncodeAvatar(avatar, candidate);
        if (bytes.size() <= maxBytes) {
            return {candidate, std::move(bytes)};
        }
        smallest = std::min(smallest, bytes.size());
    }
    throw EAvatarTooLarge(
        Format("The avatar does not fit in %zu bytes: the smallest file came "
               "to %zu bytes",
               maxBytes, smallest));
}

void SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality,
                    std::optional<std::size_t> maxBytes) {
    const std::string key = FileTypeKey(fileName);
    const TAvatarOutputFormat* output = FindAvatarOutputFormat(key);
    if (output == nullptr) {
        throw EInvalidGraphic(UnsupportedTypeMessage(key));
    }
    const TAvatarEncoding asked{output->Format, quality};
    SaveFileAtomically(fileName, maxBytes ? FitAvatarToBytes(avatar, asked, *maxBytes).Bytes
                                          : EncodeAvatar(avatar, asked));
}

}  // namespace pixmoor
