#include "app/core/WebpAvatar.h"

#include <webp/encode.h>

#include <memory>

#include "app/core/AvatarPixels.h"
#include "formats/WebPImage.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

struct TWebPFree {
    void operator()(std::uint8_t* bytes) const { WebPFree(bytes); }
};

}  // namespace

std::vector<std::uint8_t> EncodeWebpAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    const TRgbaPixels pixels = AvatarRgba(avatar);
    const auto stride = static_cast<int>(pixels.RowBytes());
    const auto quality = static_cast<float>(encoding.Quality);
    std::uint8_t* output = nullptr;
    // Without alpha of its own the alpha channel is opaque throughout, which libwebp
    // leaves out of the file.
    const std::size_t length =
        WebPEncodeRGBA(pixels.Bytes.data(), pixels.Width, pixels.Height, stride, quality, &output);
    const std::unique_ptr<std::uint8_t, TWebPFree> file(output);
    if (length == 0) {
        throw EInvalidGraphic("Cannot encode the WebP avatar");
    }
    return {file.get(), file.get() + length};
}

TBitmap WebpAvatarAsSaved(const TBitmap&, const std::vector<std::uint8_t>& bytes) {
    return DecodedAsSaved(TWebPImage::Class, bytes);
}

}  // namespace pixmoor
