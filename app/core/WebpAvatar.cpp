#include "app/core/WebpAvatar.h"

#include <webp/encode.h>

#include "app/core/AvatarPixels.h"
#include "formats/WebPImage.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

constexpr const char* CannotEncode = "Cannot encode the WebP avatar";

// libwebp's picture and the memory its encoder writes to, freed together.
class TWebPCoding {
public:
    TWebPCoding() {
        if (!WebPPictureInit(&m_picture)) {
            throw EInvalidGraphic(CannotEncode);
        }
        WebPMemoryWriterInit(&m_output);
        m_picture.writer = WebPMemoryWrite;
        m_picture.custom_ptr = &m_output;
    }
    ~TWebPCoding() {
        WebPPictureFree(&m_picture);
        WebPMemoryWriterClear(&m_output);
    }
    TWebPCoding(const TWebPCoding&) = delete;
    TWebPCoding& operator=(const TWebPCoding&) = delete;

    std::vector<std::uint8_t> Encode(const TRgbaPixels& pixels, const WebPConfig& config) {
        m_picture.width = pixels.Width;
        m_picture.height = pixels.Height;
        if (!WebPPictureImportRGBA(&m_picture, pixels.Bytes.data(),
                                   static_cast<int>(pixels.RowBytes())) ||
            !WebPEncode(&config, &m_picture)) {
            throw EInvalidGraphic(CannotEncode);
        }
        return {m_output.mem, m_output.mem + m_output.size};
    }

private:
    WebPPicture m_picture{};
    WebPMemoryWriter m_output{};
};

}  // namespace

std::vector<std::uint8_t> EncodeWebpAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, static_cast<float>(encoding.Quality))) {
        throw EInvalidGraphic(CannotEncode);
    }
    // Without alpha of its own the alpha channel is opaque throughout, which libwebp
    // leaves out of the file; with it, the alpha is coded without loss unless asked.
    config.alpha_quality = encoding.AlphaQuality;
    TWebPCoding coding;
    return coding.Encode(AvatarRgba(avatar), config);
}

TBitmap WebpAvatarAsSaved(const TBitmap&, const std::vector<std::uint8_t>& bytes) {
    return DecodedAsSaved(TWebPImage::Class, bytes);
}

}  // namespace pixmoor
