/*
 * Builds small animated documents for painter tests and supplies a clock whose time moves only
 * when the painter waits or sleeps. The pump drives CheckSynchronize, so calls that painters hand
 * to the main thread run until the painter list is empty.
 */
#include "tests/gif/render/PainterTestSupport.h"

#include <memory>
#include <thread>

#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/render/WakeUpEvent.h"
#include "platform/MainThread.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor::test {

bool FakePainterClock::WaitFor(TWakeUpEvent& event, int milliseconds) {
    if (milliseconds == TWakeUpEvent::Infinite) {
        return event.WaitFor(TWakeUpEvent::Infinite);
    }
    // A pending wake-up is taken with no time passing. Otherwise the clock jumps by the full
    // timeout and the wait reports a timeout without blocking: a 120 ms wait at 1000 returns false
    // with the clock at 1120.
    if (event.TryTake()) {
        return true;
    }
    m_now += static_cast<std::uint32_t>(milliseconds);
    return false;
}

void SetTiming(TGIFSubImage& frame, FrameTiming timing) {
    // Adds a control extension only when the frame lacks one, so repeated calls change the same
    // extension.
    if (frame.ControlExtension() == nullptr) {
        frame.FrameExtensions().Append(std::make_unique<TGIFGraphicControlExtension>(frame));
    }
    frame.ControlExtension()->SetDelay(timing.Delay);
    frame.ControlExtension()->SetDisposalMethod(timing.Disposal);
}

void AddLoopExtension(TGIFSubImage& frame, std::uint16_t count) {
    auto loop = std::make_unique<TGIFAppExtNSLoop>(frame);
    loop->SetLoopCount(count);
    frame.FrameExtensions().Append(std::move(loop));
}

void MakeAnimation(TGIFImage& document, const std::vector<std::optional<FrameTiming>>& frames) {
    SetGlobalColors(document, {RGB(200, 0, 0), RGB(0, 200, 0)});
    for (const std::optional<FrameTiming>& timing : frames) {
        TGIFSubImage& frame = AddFrame(document, {0, 0, 1, 1, {0}});
        if (timing) {
            SetTiming(frame, *timing);
        }
    }
}

TBitmap WhiteBitmap(int width, int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    return bitmap;
}

bool HasPainters(TGIFImage& document) {
    return !document.PainterList().Lock().Painters().empty();
}

void PumpUntilPaintersEnd(TGIFImage& document) {
    while (HasPainters(document)) {
        // When nothing was waiting, this yields so a painter thread can run instead of the loop
        // spinning.
        if (!CheckSynchronize()) {
            std::this_thread::yield();
        }
    }
}

}  // namespace pixmoor::test
