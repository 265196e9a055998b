#include "formats/WebPImage.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

#include "formats/RgbaPixels.h"

namespace pixmoor {

namespace {

constexpr const char* Name = "WebP";

struct TAnimDecoderDelete {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
using TAnimDecoder = std::unique_ptr<WebPAnimDecoder, TAnimDecoderDelete>;

const char* StatusText(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY:
            return "out of memory";
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return "it uses a feature that libwebp does not support";
        case VP8_STATUS_NOT_ENOUGH_DATA:
            return "the data is cut short";
        default:
            return "the data is damaged";
    }
}

void Check(VP8StatusCode status) {
    if (status != VP8_STATUS_OK) {
        RefuseImage(Name, StatusText(status));
    }
}

TRgbaPixels DecodeStill(std::span<const std::uint8_t> file, const WebPBitstreamFeatures& features) {
    TRgbaPixels pixels = AllocateRgba(features.width, features.height, InvalidImageText(Name));
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        RefuseImage(Name, "libwebp does not match the version it was built with");
    }
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.Bytes.data();
    config.output.u.RGBA.stride = static_cast<int>(pixels.RowBytes());
    config.output.u.RGBA.size = pixels.Bytes.size();
    Check(WebPDecode(file.data(), file.size(), &config));
    return pixels;
}

// The animation's first frame as its canvas shows it after that frame, straight from the
// decoder's canvas.
TBitmap DecodeFirstFrame(std::span<const std::uint8_t> file,
                         const WebPBitstreamFeatures& features) {
    // The decoder allocates its canvas itself, so the size is refused before it exists.
    RequirePictureSize(features.width, features.height, InvalidImageText(Name));
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        RefuseImage(Name, "libwebp does not match the version it was built with");
    }
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{file.data(), file.size()};
    const TAnimDecoder decoder(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info{};
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        RefuseImage(Name, "the animation is damaged");
    }
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) {
        RefuseImage(Name, "the first frame is damaged");
    }
    return KeepingAlpha(canvas, static_cast<int>(info.canvas_width),
                        static_cast<int>(info.canvas_height));
}

}  // namespace

const TGraphicClass TWebPImage::Class{
    "TWebPImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TWebPImage>(); }};

TBitmap TWebPImage::Decode(std::span<const std::uint8_t> file, bool) const {
    WebPBitstreamFeatures features{};
    Check(WebPGetFeatures(file.data(), file.size(), &features));
    return features.has_animation ? DecodeFirstFrame(file, features)
                                  : KeepingAlpha(DecodeStill(file, features));
}

}  // namespace pixmoor
