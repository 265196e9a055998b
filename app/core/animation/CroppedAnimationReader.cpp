/*
 * Wraps a reader and copies the kept rectangle of each whole frame into a canvas of its own. It
 * passes on the frame's delay and its change rectangle, moved into the canvas's coordinates.
 */
#include "app/core/animation/CroppedAnimationReader.h"

#include <algorithm>
#include <utility>

namespace pixmoor {

TCroppedAnimationReader::TCroppedAnimationReader(std::unique_ptr<TAnimationReader> whole,
                                                 const TSourceCrop& crop)
    : m_whole(std::move(whole)),
      m_kept(CroppedRectangle(m_whole->Width(), m_whole->Height(), crop)) {
    m_canvas.Width = m_kept.Width();
    m_canvas.Height = m_kept.Height();
    // Sized once; each Next overwrites every row, so no clearing is needed.
    m_canvas.Bytes.resize(m_canvas.RowBytes() * static_cast<std::size_t>(m_canvas.Height));
}

bool TCroppedAnimationReader::Next() {
    if (!m_whole->Next()) {
        return false;
    }
    const TRgbaPixels& whole = m_whole->Canvas();
    for (int y = 0; y < m_canvas.Height; ++y) {
        std::copy_n(whole.Row(m_kept.Top + y) + static_cast<std::size_t>(m_kept.Left) * RgbaBytes,
                    m_canvas.RowBytes(), m_canvas.Row(y));
    }
    m_delay = m_whole->Delay();
    // The whole canvas's change, seen through the kept rectangle: empty when it lies
    // outside, so the avatar's pixels are not worked out again for nothing.
    const TRect& changed = m_whole->Changed();
    const auto within = [](int position, int size) { return std::clamp(position, 0, size); };
    // With kept Left 10 and width 50, a change from x 0 to 5 maps to 0..0, which is empty, while a
    // change from 40 to 80 maps to 30..50.
    m_changed = {within(changed.Left - m_kept.Left, m_canvas.Width),
                 within(changed.Top - m_kept.Top, m_canvas.Height),
                 within(changed.Right - m_kept.Left, m_canvas.Width),
                 within(changed.Bottom - m_kept.Top, m_canvas.Height)};
    return true;
}

}  // namespace pixmoor
