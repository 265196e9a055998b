/*
 * Wraps libwebp's animation decoder. IsWebPAnimation reads the bitstream's animation flag. The
 * constructor checks the stated size before the decoder allocates its canvas, then checks the
 * canvas size the decoder reports. Next steps through the frames and returns the decoder's own
 * buffer until no frames are left.
 */
#include "formats/WebPAnimation.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include "formats/DecodedGraphic.h"

namespace pixmoor {

namespace {

constexpr const char* Name = "WebP";

}  // namespace

bool IsWebPAnimation(std::span<const std::uint8_t> file) {
    WebPBitstreamFeatures features{};
    return WebPGetFeatures(file.data(), file.size(), &features) == VP8_STATUS_OK &&
           features.has_animation != 0;
}

void TWebPAnimation::TDecoderDelete::operator()(WebPAnimDecoder* decoder) const {
    WebPAnimDecoderDelete(decoder);
}

TWebPAnimation::TWebPAnimation(std::span<const std::uint8_t> file) {
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) {
        RefuseImage(Name, "the data is damaged");
    }
    // The decoder allocates its canvas itself, so the size is refused before it exists.
    RequirePictureSize(features.width, features.height, InvalidImageText(Name));
    // Left uninitialized on purpose: WebPAnimDecoderOptionsInit fills it, and a false return means
    // the library refused the header's ABI version.
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        RefuseImage(Name, "libwebp does not match the version it was built with");
    }
    // MODE_RGBA is unpremultiplied red, green, blue, alpha, the order TRgbaPixels uses; threads
    // are turned off.
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{file.data(), file.size()};
    m_decoder.reset(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info{};
    if (!m_decoder || !WebPAnimDecoderGetInfo(m_decoder.get(), &info)) {
        RefuseImage(Name, "the animation is damaged");
    }
    // Checked again as the decoder reports it, since this is the size of every canvas that Next
    // returns.
    RequirePictureSize(info.canvas_width, info.canvas_height, InvalidImageText(Name));
    m_width = static_cast<int>(info.canvas_width);
    m_height = static_cast<int>(info.canvas_height);
    m_frameCount = static_cast<int>(info.frame_count);
    m_loopCount = info.loop_count;
}

TWebPAnimation::~TWebPAnimation() = default;

const std::uint8_t* TWebPAnimation::Next(int& endMilliseconds) {
    if (!WebPAnimDecoderHasMoreFrames(m_decoder.get())) {
        return nullptr;
    }
    std::uint8_t* shown = nullptr;
    if (!WebPAnimDecoderGetNext(m_decoder.get(), &shown, &endMilliseconds)) {
        // The message tells apart a failure before any frame was shown from one partway through.
        RefuseImage(Name, m_framesShown == 0 ? "the first frame is damaged" : "a frame is damaged");
    }
    ++m_framesShown;
    return shown;
}

}  // namespace pixmoor
