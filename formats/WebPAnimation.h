#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "formats/RgbaPixels.h"

struct WebPAnimDecoder;

namespace pixmoor {

// True when the file is an animated WebP picture, whatever the number of its frames.
bool IsWebPAnimation(std::span<const std::uint8_t> file);

// An animated WebP picture played by libwebp's animation decoder, frame after frame: each
// step gives the canvas as a viewer shows it after the next frame.
class TWebPAnimation {
public:
    // The decoder reads the file as it goes, so the file must outlive the animation.
    // Raises EInvalidGraphic "WebP image is not valid: ..." for damaged data or a canvas
    // beyond what the program takes.
    explicit TWebPAnimation(std::span<const std::uint8_t> file);
    TWebPAnimation(const TWebPAnimation&) = delete;
    TWebPAnimation& operator=(const TWebPAnimation&) = delete;
    ~TWebPAnimation();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int FrameCount() const { return m_frameCount; }
    // How many times the animation plays; 0 for ever.
    std::uint32_t LoopCount() const { return m_loopCount; }

    // Composes the next frame and gives the canvas (Width() x Height() pixels of red,
    // green, blue and unpremultiplied alpha, rows top down), which stays valid until the
    // next call, and the moment the frame ends, in milliseconds from the start. Null after
    // the last frame. Raises EInvalidGraphic for a damaged frame.
    const std::uint8_t* Next(int& endMilliseconds);

private:
    struct TDecoderDelete {
        void operator()(WebPAnimDecoder* decoder) const;
    };

    std::unique_ptr<WebPAnimDecoder, TDecoderDelete> m_decoder;
    int m_width = 0;
    int m_height = 0;
    int m_frameCount = 0;
    std::uint32_t m_loopCount = 0;
    int m_framesShown = 0;
};

}  // namespace pixmoor
