#include "app/core/JpegAvatar.h"

#include "jpeg/JPEGImage.h"
#include "platform/AlphaBlend.h"
#include "platform/Stream.h"

namespace pixmoor {

std::vector<std::uint8_t> EncodeJpegAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    TJPEGImage jpeg;
    jpeg.Assign(Flattened(avatar, encoding.Background));
    jpeg.SetQuality(encoding.Quality);
    return SavedBytes(jpeg);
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
