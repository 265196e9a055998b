#include "app/core/JpegAvatar.h"

#include "jpeg/JPEGImage.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr int LowestQuality = 1;

}  // namespace

std::vector<std::uint8_t> EncodeJpegAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    TJPEGImage jpeg;
    jpeg.Assign(avatar);
    jpeg.SetQuality(encoding.Quality);
    return SavedBytes(jpeg);
}

std::vector<TAvatarEncoding> JpegSizeSteps(const TAvatarEncoding& asked) {
    std::vector<TAvatarEncoding> steps;
    for (int quality = asked.Quality; quality >= LowestQuality; --quality) {
        steps.push_back({TAvatarFormat::Jpeg, quality});
    }
    return steps;
}

// A JPEG never carries transparency, so the avatar's own plays no part.
TBitmap JpegAvatarAsSaved(const TBitmap&, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream file(bytes);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(file);
    TBitmap shown;
    shown.Assign(jpeg);
    return shown;
}

}  // namespace pixmoor
