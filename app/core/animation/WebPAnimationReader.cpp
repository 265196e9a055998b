/*
 * Turns libwebp's composed frames, read through TWebPAnimation, into the reader's canvas, delay
 * and changed rectangle. Each Next takes the next composed canvas and its end time, and converts
 * that time to hundredths. The delay is the difference from the previous end time. Every pixel is
 * then settled, and the changed rectangle grows around each one that differs from the canvas.
 * m_endHundredths carries the running end time between calls.
 */
#include "app/core/animation/WebPAnimationReader.h"

#include <algorithm>
#include <limits>

namespace pixmoor {

namespace {

constexpr int MillisecondsPerHundredth = 10;

// One pixel of libwebp's canvas in the reader's form: all zero when transparent, else
// opaque on white.
void Settle(const std::uint8_t* shown, std::uint8_t* pixel) {
    const std::uint8_t alpha = shown[3];
    if (alpha == 0) {
        std::fill_n(pixel, RgbaBytes, 0);
        return;
    }
    for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] = OnWhite(shown[channel], alpha);
    }
    pixel[3] = Opaque;
}

int RoundedHundredths(int milliseconds) {
    // Rounds half up: 15 ms gives 2 and 14 ms gives 1.
    return (milliseconds + MillisecondsPerHundredth / 2) / MillisecondsPerHundredth;
}

}  // namespace

TWebPAnimationReader::TWebPAnimationReader(std::vector<std::uint8_t> file)
    : m_file(std::move(file)), m_animation(m_file) {
    m_canvas.Width = m_animation.Width();
    m_canvas.Height = m_animation.Height();
    m_canvas.Bytes.assign(m_canvas.RowBytes() * static_cast<std::size_t>(m_canvas.Height), 0);
}

std::optional<std::uint16_t> TWebPAnimationReader::LoopCount() const {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(
        m_animation.LoopCount(), std::numeric_limits<std::uint16_t>::max()));
}

bool TWebPAnimationReader::Next() {
    int endMilliseconds = 0;
    const std::uint8_t* shown = m_animation.Next(endMilliseconds);
    if (shown == nullptr) {
        return false;
    }
    const int endHundredths = RoundedHundredths(endMilliseconds);
    // Delays come from rounded end times rather than rounded durations, so rounding errors never
    // add up. Example: ends at 14, 28 and 42 ms give 1, 3 and 4 hundredths, so delays 1, 2 and 1.
    // The max calls keep the end time from going backwards.
    m_delay = std::max(endHundredths - m_endHundredths, 0);
    m_endHundredths = std::max(endHundredths, m_endHundredths);
    // Starts inverted, with left and top past the canvas and right and bottom at 0, so the first
    // differing pixel sets it. It stays inverted when no pixel differs.
    TRect changed{m_canvas.Width, m_canvas.Height, 0, 0};
    for (int y = 0; y < m_canvas.Height; ++y) {
        std::uint8_t* pixel = m_canvas.Row(y);
        for (int x = 0; x < m_canvas.Width; ++x, shown += RgbaBytes, pixel += RgbaBytes) {
            std::uint8_t settled[RgbaBytes];
            Settle(shown, settled);
            if (!std::equal(settled, settled + RgbaBytes, pixel)) {
                std::copy_n(settled, RgbaBytes, pixel);
                changed = {std::min(changed.Left, x), std::min(changed.Top, y),
                           std::max(changed.Right, x + 1), std::max(changed.Bottom, y + 1)};
            }
        }
    }
    m_changed = m_started ? changed : Bounds(0, 0, m_canvas.Width, m_canvas.Height);
    m_started = true;
    return true;
}

}  // namespace pixmoor
