/*
 * Decodes a WebP file into a bitmap through libwebp. Decode first reads the bitstream features
 * from the header. A still picture is then decoded straight into an RGBA buffer sized from those
 * features and passed to DrawnOnWhite. An animated one goes to TWebPAnimation, and only the canvas
 * after its first frame is used. Every non-OK libwebp status goes through Check, which refuses the
 * image with a reason.
 */
#include "formats/WebPImage.h"

#include <webp/decode.h>

#include <memory>

#include "formats/RgbaPixels.h"
#include "formats/WebPAnimation.h"

namespace pixmoor {

namespace {

constexpr const char* Name = "WebP";

// Only three statuses get their own reason; every other non-OK status is reported as damaged data.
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
    // The buffer is sized from the header's width and height before decoding, so libwebp writes
    // into it rather than allocating its own output.
    TRgbaPixels pixels = AllocateRgba(features.width, features.height, InvalidImageText(Name));
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        RefuseImage(Name, "libwebp does not match the version it was built with");
    }
    config.output.colorspace = MODE_RGBA;
    // With external memory, libwebp writes into pixels' bytes, so the stride and size set below
    // must describe exactly that buffer.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.Bytes.data();
    config.output.u.RGBA.stride = static_cast<int>(pixels.RowBytes());
    config.output.u.RGBA.size = pixels.Bytes.size();
    Check(WebPDecode(file.data(), file.size(), &config));
    return pixels;
}

// The animation's first frame as its canvas shows it after that frame, drawn on white
// straight from the decoder's canvas.
TBitmap DecodeFirstFrame(std::span<const std::uint8_t> file) {
    TWebPAnimation animation(file);
    int endMilliseconds = 0;
    // A null canvas means there is no frame; endMilliseconds is filled in but not used here.
    const std::uint8_t* canvas = animation.Next(endMilliseconds);
    if (canvas == nullptr) {
        RefuseImage(Name, "the animation has no frame");
    }
    return DrawnOnWhite(canvas, animation.Width(), animation.Height());
}

}  // namespace

const TGraphicClass TWebPImage::Class{
    "TWebPImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TWebPImage>(); }};

TBitmap TWebPImage::Decode(std::span<const std::uint8_t> file, bool) const {
    WebPBitstreamFeatures features{};
    // The features come from the header alone, so a failure here refuses the image before any
    // pixels are allocated.
    Check(WebPGetFeatures(file.data(), file.size(), &features));
    // The autoOrient argument is unnamed and unused, so a WebP picture gets no orientation step.
    return features.has_animation ? DecodeFirstFrame(file)
                                  : DrawnOnWhite(DecodeStill(file, features));
}

}  // namespace pixmoor
