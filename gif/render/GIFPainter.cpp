/*
 * Plays a document's frames on a canvas, either on the calling thread or on a thread of its own.
 * Start launches the thread, which runs Execute, Run, RunPasses and then PlayFrame for each frame.
 * Each event handler and each draw step goes through Synchronize and is skipped once the painter
 * is terminated. Stop sets the terminated flag, wakes any wait and lowers no priority further. The
 * painter sits in the document's painter list until LeaveDocument removes it, and a threaded
 * painter frees itself through a queued step after its thread ends.
 */
#include "gif/render/GIFPainter.h"

#include <algorithm>

#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/PainterClock.h"
#include "gif/render/RenderTexts.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/MainThread.h"
#include "platform/ThreadPriority.h"

namespace pixmoor {

namespace {

// The platform has no system colours; a window is white.
constexpr TColor WindowColor = clWhite;

TColor PainterBackground(const TGIFImage& document) {
    // An explicit paint background wins; only its low 24 bits are kept.
    if (document.PaintBackground != clNone) {
        return document.PaintBackground & 0xFFFFFF;
    }
    // With no global table there is no screen background to take, so the window colour is used.
    if (document.GlobalColors().Count() == 0) {
        return WindowColor;
    }
    return document.ScreenBackground();
}

}  // namespace

TGIFPainter::TGIFPainter(TGIFImage& document, TCanvas& canvas, const TRect& rect,
                         TGIFShowOptions options, TPainterClock& clock)
    : m_document(&document),
      m_canvas(canvas),
      m_rect(rect),
      m_options(options),
      m_clock(clock),
      m_speed(document.PaintSpeed),
      m_priority(document.PainterPriority) {
    // A wake-up event exists only for a threaded, animated painter with more than one frame and a
    // speed of 0 or more; no other painter waits on one.
    const TGIFShowOptions animatedThread = soThreaded | soAnimate;
    if ((options & animatedThread) == animatedThread && document.Frames().ItemCount() > 1 &&
        m_speed >= 0) {
        m_wakeUp = std::make_unique<TWakeUpEvent>();
    }
    m_backgroundColor = PainterBackground(document);
    CreateBuffers();
}

TGIFPainter::~TGIFPainter() {
    // Leaving the list first means no other code can find the painter while its thread is joined.
    LeaveDocument();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void TGIFPainter::Start() {
    // The joinable test keeps a second call from starting another thread.
    if (Threaded() && !m_thread.joinable()) {
        m_thread = std::thread([this] {
            {
                // The thread id is published under the mutex so that Stop can change this thread's
                // priority; a painter already stopped keeps the default priority.
                const std::lock_guard lock(m_threadIdMutex);
                m_threadId = CurrentThreadId();
                if (!Terminated()) {
                    SetThreadPriority(m_threadId, m_priority);
                }
            }
            Execute();
            {
                const std::lock_guard lock(m_threadIdMutex);
                m_threadId = 0;
            }
            // The last step frees the painter, so it must run after this thread has let
            // go of it; the painter's destructor joins the thread.
            Queue([this] { const std::unique_ptr<TGIFPainter> self(this); });
        });
    }
}

void TGIFPainter::Stop() {
    // The flag is set before the signal so that the woken thread sees it.
    m_terminated = true;
    if (Threaded()) {
        if (m_wakeUp) {
            m_wakeUp->Signal();
        }
        {
            const std::lock_guard lock(m_threadIdMutex);
            if (m_threadId != 0) {
                // Back to normal priority so that the stopping thread is not held back.
                SetThreadPriority(m_threadId, tpNormal);
            }
        }
        // A threaded painter that was never started still gets a thread; it ends at once and
        // queues the painter's deletion.
        Start();
    }
}

int TGIFPainter::ThreadId() const {
    const std::lock_guard lock(m_threadIdMutex);
    return m_threadId;
}

void TGIFPainter::Detach() {
    // With both cleared, a later LeaveDocument returns at once.
    m_document = nullptr;
    m_slot = nullptr;
}

void TGIFPainter::LeaveDocument() {
    if (m_document == nullptr) {
        return;
    }
    {
        TGIFPainterList::Locked list = m_document->PainterList().Lock();
        // The slot is cleared only if it still names this painter.
        if (m_slot != nullptr && *m_slot == this) {
            *m_slot = nullptr;
        }
        std::erase(list.Painters(), this);
    }
    // Only a threaded painter reports its stored failure here.
    if (m_failure && Threaded()) {
        ReportFailure();
    }
    m_document = nullptr;
}

// Nobody called a threaded painter, so nobody can catch its failure; the document's
// warning handler hears of it instead. This runs as the painter is destroyed, so neither
// a failure of an unknown kind nor a handler that throws may leave here.
void TGIFPainter::ReportFailure() noexcept {
    // Kept when the failure is not a std::exception.
    std::string message = giftexts::UnknownPainterFailure;
    try {
        std::rethrow_exception(m_failure);
    } catch (const std::exception& failure) {
        message = failure.what();
    } catch (...) {
    }
    try {
        m_document->ReportWarning(*this, 1, message);
    } catch (...) {
    }
}

void TGIFPainter::Execute() {
    // Every exception is caught so that none leaves the thread function, where it would terminate
    // the program.
    try {
        Run();
    } catch (...) {
        m_terminated = true;
        m_failure = std::current_exception();
    }
}

void TGIFPainter::Run() {
    // With soCheckCanvas, the canvas size is taken once, at the start of the run.
    if ((m_options & soCheckCanvas) != 0) {
        m_canvasWidth = m_canvas.Target().Width();
        m_canvasHeight = m_canvas.Target().Height();
    }
    m_activeFrame = 0;
    Fire(OnPaintBegin);
    m_started = false;
    RunPasses();
    m_activeFrame = -1;
    Fire(OnPaintFinish);
}

void TGIFPainter::RunPasses() {
    // One pass by default; a loop extension may change the count, and -1 never reaches zero
    // because only positive counts are decremented.
    int passesLeft = 1;
    int loopStart = 0;
    bool loopSeen = false;
    // The first frame waits 0 units when threaded and 1 otherwise.
    m_delay = Threaded() ? 0 : 1;
    m_previousDisposal = 1;
    m_timing = {m_clock.Milliseconds(), 0};
    while ((passesLeft != 0 || (m_options & soLoopForever) != 0) && !Terminated()) {
        m_activeFrame = loopStart;
        if (m_started) {
            Fire(OnPassRepeat);
        }
        // The inner loop plays frames until none is due; without soAnimate it stops after the
        // first.
        while (FrameDue()) {
            PlayFrame(passesLeft, loopStart, loopSeen);
            if (Terminated() || (m_options & soAnimate) == 0) {
                break;
            }
        }
        if (passesLeft > 0) {
            --passesLeft;
        }
        // Without both soAnimate and soLoop, only one pass runs.
        if ((m_options & (soAnimate | soLoop)) != (soAnimate | soLoop)) {
            break;
        }
    }
}

// A handler may have moved the active frame anywhere, also before the first frame.
bool TGIFPainter::FrameDue() const {
    if (Terminated() || m_document == nullptr) {
        return false;
    }
    const int frame = m_activeFrame;
    // Bounds are checked before ActiveSubImage indexes the list.
    return frame >= 0 && frame < m_document->Frames().ItemCount() && !ActiveSubImage().IsEmpty();
}

TGIFSubImage& TGIFPainter::ActiveSubImage() const {
    return m_document->Frames().ItemAt(m_activeFrame);
}

void TGIFPainter::PlayFrame(int& passesLeft, int& loopStart, bool& loopSeen) {
    WaitForFrame();
    if (Terminated()) {
        return;
    }
    Fire(OnFrameDue);
    // Checked again because the OnFrameDue handler may have moved or ended the run.
    if (!FrameDue()) {
        return;
    }
    const TGIFSubImage& frame = ActiveSubImage();
    ReadFrameExtensions(frame, passesLeft, loopStart, loopSeen);
    Synchronised([this] { DrawActiveFrame(); });
    // This frame's disposal becomes the previous disposal for the next frame.
    m_previousDisposal = m_disposal;
    if (Terminated()) {
        return;
    }
    // Examples: a delay of 0 gives 10, a delay of 1 gives max(1, 3) = 3, and an unthreaded delay
    // of 5000 is cut to 1000.
    m_delay = DefaultFrameDelay;
    if (const TGIFGraphicControlExtension* control = frame.ControlExtension();
        control != nullptr && control->Delay() != 0) {
        m_delay = std::max<int>(control->Delay(), MinimumFrameDelay);
    }
    if (!Threaded()) {
        m_delay = std::min(m_delay, MaximumUnthreadedFrameDelay);
    }
    const int shown = m_activeFrame;
    Fire(OnFrameDone);
    // The frame advances only if the OnFrameDone handler did not move it.
    if (!Terminated() && m_activeFrame == shown) {
        ++m_activeFrame;
    }
}

// GIF89a leaves disposal methods 4 to 7 undefined; they are played as "do not dispose",
// which is what a viewer that ignores them shows and needs no buffer of its own.
void TGIFPainter::ReadFrameExtensions(const TGIFSubImage& frame, int& passesLeft, int& loopStart,
                                      bool& loopSeen) {
    m_disposal = 1;
    const TGIFExtensionList& extensions = frame.FrameExtensions();
    for (int index = 0; index < extensions.ItemCount(); ++index) {
        const TGIFExtension& extension = extensions.ItemAt(index);
        if (const auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(&extension);
            loop != nullptr && !loopSeen) {
            loopSeen = true;
            passesLeft = loop->LoopCount();
            // A count of 0 or soLoopForever makes it endless; only a threaded painter stores -1,
            // while an unthreaded one keeps the count.
            const bool endless = loop->LoopCount() == 0 || (m_options & soLoopForever) != 0;
            if (endless && Threaded()) {
                passesLeft = -1;
            }
            // Later passes start from the frame that holds the loop extension.
            loopStart = m_activeFrame;
        } else if (const auto* control =
                       dynamic_cast<const TGIFGraphicControlExtension*>(&extension)) {
            const int method = control->DisposalMethod();
            // For example, method 5 plays as 1.
            m_disposal = method <= 3 ? method : 1;
        }
    }
}

void TGIFPainter::Fire(const TNotifyEvent& event) {
    // An unassigned handler is skipped without a synchronised call.
    if (event) {
        Synchronised([this, &event] { event(*this); });
    }
}

void TGIFPainter::Synchronised(const std::function<void()>& step) {
    Synchronize([this, &step] {
        // Checked on the main thread, so a step queued before Stop is dropped.
        if (!Terminated()) {
            step();
        }
    });
}

}  // namespace pixmoor
