#include <algorithm>
#include <thread>

#include "gif/model/GIFSubImage.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/PainterClock.h"
#include "platform/MainThread.h"

namespace pixmoor {

namespace {

// The longest single sleep of a painter on the caller's thread, so that pending messages
// are handled at least this often: the window stays alive while the animation plays.
constexpr int LongestSleep = 100;

}  // namespace

void TGIFPainter::WaitForFrame() {
    if (m_delay <= 0) {
        std::this_thread::yield();
        return;
    }
    // Rendering now lets the delay absorb the time it takes. It happens on the main thread,
    // which owns every rendering and palette the document keeps: a frame is then never
    // rendered on two threads at once, and no change of a colour table meets a rendering
    // half done.
    Synchronised([this] {
        if (FrameDue()) {
            RenderAhead(ActiveSubImage());
        }
    });
    const std::int32_t wait =
        FrameWait(m_delay, m_speed, Threaded(), m_clock.Milliseconds(), m_timing);
    if (Threaded()) {
        WaitThreaded(wait);
    } else {
        WaitUnthreaded(wait);
    }
}

void TGIFPainter::RenderAhead(TGIFSubImage& frame) const {
    if ((m_options & soTransparent) != 0 && frame.HasTransparency()) {
        MaskReady(frame);
    }
    FrameBitmap(frame);
}

// A computed wait of 0 or less at a positive speed, or a negative speed, means no wait:
// the frames follow as fast as they are drawn.
void TGIFPainter::WaitThreaded(std::int32_t wait) {
    const bool endless = wait == TWakeUpEvent::Infinite && m_speed == 0;
    if (m_wakeUp == nullptr || !(wait > 0 || endless)) {
        return;
    }
    if (m_clock.WaitFor(*m_wakeUp, endless ? TWakeUpEvent::Infinite : wait)) {
        m_timing.Lag = 0;
        m_timing.LastTime = m_clock.Milliseconds();
    }
}

void TGIFPainter::WaitUnthreaded(std::int32_t wait) {
    wait = std::max(wait, 1);
    while (wait > 0 && !Terminated()) {
        const std::uint32_t before = m_clock.Milliseconds();
        m_clock.Sleep(std::min(wait, LongestSleep));
        wait -= static_cast<std::int32_t>(m_clock.Milliseconds() - before);
        if (!ProcessPendingMessages()) {
            Stop();
        }
    }
}

}  // namespace pixmoor
