#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "gif/model/GIFSettings.h"
#include "gif/render/FrameWait.h"
#include "gif/render/WakeUpEvent.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Graphic.h"

namespace pixmoor {

class TBitmap;
class TCanvas;
class TGIFImage;
class TGIFSubImage;
class TPainterClock;

// Plays a GIF document on a canvas: frame delays, disposal methods, passes and the
// looping extension, with five events. A threaded painter runs on a thread of its own and
// hands every drawing step and event to the main thread; any other runs inside the call
// that creates it. Painters come from CreatePainter (PainterControl.h).
class TGIFPainter : public TObject {
public:
    TGIFPainter(TGIFImage& document, TCanvas& canvas, const TRect& rect, TGIFShowOptions options,
                TPainterClock& clock);
    TGIFPainter(const TGIFPainter&) = delete;
    TGIFPainter& operator=(const TGIFPainter&) = delete;
    // Leaves the document's painter list and joins the thread.
    ~TGIFPainter() override;

    std::string_view ClassName() const override { return "TGIFPainter"; }

    TGIFImage* Image() const { return m_document; }
    TCanvas& Canvas() const { return m_canvas; }
    const TRect& Rect() const { return m_rect; }
    TGIFShowOptions ShowOptions() const { return m_options; }
    bool Threaded() const { return (m_options & soThreaded) != 0; }
    std::int32_t AnimationSpeed() const { return m_speed; }
    TThreadPriority Priority() const { return m_priority; }
    // The kernel's number of a threaded painter's running thread, 0 when none runs.
    int ThreadId() const;

    // The frame being shown, -1 when idle. An OnFrameDone handler may move it to choose
    // the next frame.
    int ActiveFrame() const { return m_activeFrame; }
    void SetActiveFrame(int frame) { m_activeFrame = frame; }

    bool Started() const { return m_started; }
    bool Terminated() const { return m_terminated; }
    // The failure that ended the run, if one did.
    std::exception_ptr Failure() const { return m_failure; }

    // Which of the document's frame buffers the painter made.
    const TBitmap* BackupBuffer() const { return m_backup.get(); }
    const TBitmap* FrameBuffer() const { return m_frameBuffer.get(); }
    const TBitmap* Background() const { return m_background.get(); }
    TColor BackgroundColor() const { return m_backgroundColor; }

    TNotifyEvent OnPaintBegin;
    TNotifyEvent OnFrameDue;
    TNotifyEvent OnFrameDone;
    TNotifyEvent OnPassRepeat;
    TNotifyEvent OnPaintFinish;

    // The slot in the creator that names this painter; cleared when the painter ends.
    void SetReferenceSlot(TGIFPainter** slot) { m_slot = slot; }

    // Runs the whole painting on the calling thread, capturing any failure.
    void Execute();
    // Starts the thread of a threaded painter; once started, it frees itself on the main
    // thread when its run ends.
    void Start();
    // Marks the painter terminated, cuts a frame wait short and gives a running thread
    // normal priority again, so that it ends soon.
    void Stop();
    // The document is going away first.
    void Detach();

private:
    void Run();
    void RunPasses();
    void PlayFrame(int& passesLeft, int& loopStart, bool& loopSeen);
    void ReadFrameExtensions(const TGIFSubImage& frame, int& passesLeft, int& loopStart,
                             bool& loopSeen);
    bool FrameDue() const;
    TGIFSubImage& ActiveSubImage() const;
    void Fire(const TNotifyEvent& event);
    void Synchronised(const std::function<void()>& step);
    void LeaveDocument();
    void ReportFailure() noexcept;

    // GIFPainterWait.cpp
    void WaitForFrame();
    void RenderAhead(TGIFSubImage& frame) const;
    void WaitThreaded(std::int32_t wait);
    void WaitUnthreaded(std::int32_t wait);

    // GIFPainterDrawing.cpp
    void DrawActiveFrame();
    bool CanvasGone() const;
    void DirectStep(TGIFSubImage& frame);
    void BufferedStep(TGIFSubImage& frame);
    void DrawOn(TGIFSubImage& frame, TCanvas& canvas, const TRect& rect) const;
    void EraseInBackup(TGIFSubImage& frame);
    void CreateBuffers();

    TGIFImage* m_document;
    TCanvas& m_canvas;
    TRect m_rect;
    TGIFShowOptions m_options;
    TPainterClock& m_clock;
    std::int32_t m_speed;
    TThreadPriority m_priority;
    TColor m_backgroundColor = clWhite;
    TGIFPainter** m_slot = nullptr;

    std::atomic<int> m_activeFrame{-1};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_terminated{false};
    std::exception_ptr m_failure;

    int m_delay = 0;
    int m_disposal = 1;
    int m_previousDisposal = 1;
    TFrameTiming m_timing;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;

    std::unique_ptr<TBitmap> m_backup;
    std::unique_ptr<TBitmap> m_frameBuffer;
    std::unique_ptr<TBitmap> m_background;
    std::unique_ptr<TWakeUpEvent> m_wakeUp;
    std::thread m_thread;
    mutable std::mutex m_threadIdMutex;
    int m_threadId = 0;
};

}  // namespace pixmoor
