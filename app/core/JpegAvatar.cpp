#include "app/core/JpegAvatar.h"

#include "app/core/SizeTrial.h"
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

// Size does not fall strictly with quality, so every quality below the asked one is tried
// in turn; an avatar of at most 150 x 150 encodes in a millisecond or two.
std::optional<TFittedAvatar> FitJpegToBytes(TSizeTrial& trial, const TAvatarEncoding& asked) {
    for (int quality = asked.Quality; quality >= LowestQuality; --quality) {
        if (std::optional<TFittedAvatar> fitted = trial.Try({TAvatarFormat::Jpeg, quality})) {
            return fitted;
        }
    }
    return std::nullopt;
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
