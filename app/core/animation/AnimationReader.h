#pragma once

#include <cstdint>
#include <optional>

#include "formats/RgbaPixels.h"
#include "platform/Geometry.h"

namespace pixmoor {

// The bytes of one pixel of the composed pictures, and the alpha of an opaque one.
inline constexpr int RgbaBytes = 4;
inline constexpr int Opaque = 255;

// An animation as a viewer plays it: one composed picture after another, each shown for
// its delay. The picture is the animation's canvas after the frame, four bytes per pixel
// (red, green, blue, alpha). A pixel is either opaque (alpha 255) or transparent, and a
// transparent one is all zero, so the picture can be averaged as it is.
class TAnimationReader {
public:
    virtual ~TAnimationReader() = default;

    int Width() const { return m_canvas.Width; }
    int Height() const { return m_canvas.Height; }
    // The count of the source's looping extension; none when it has none.
    virtual std::optional<std::uint16_t> LoopCount() const = 0;

    // Composes the next frame; false after the last.
    virtual bool Next() = 0;

    // The picture after the latest frame.
    const TRgbaPixels& Canvas() const { return m_canvas; }
    // How long it shows, in hundredths of a second.
    int Delay() const { return m_delay; }
    // Where it may differ from the picture before; the whole canvas for the first frame.
    const TRect& Changed() const { return m_changed; }

protected:
    TRgbaPixels m_canvas;
    int m_delay = 0;
    TRect m_changed;
};

}  // namespace pixmoor
