/*
 * Creates animation painters and stops them. A painter joins the document's painter list when it
 * is created. The stop functions repeatedly stop the listed painters under the list's lock,
 * release the lock, and then let the main thread run the ending steps of threaded painters, until
 * none of those remain.
 */
#include "gif/render/PainterControl.h"

#include <exception>
#include <memory>
#include <ranges>
#include <thread>

#include "gif/model/GIFImage.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPainter.h"
#include "platform/MainThread.h"

namespace pixmoor {

namespace {

// A threaded painter ends through a step it hands to the main thread, so whoever waits
// for it there must keep handling those steps.
void LetPaintersEnd() {
    // Off the main thread, or when CheckSynchronize reports that nothing ran, it yields instead.
    if (!IsMainThread() || !CheckSynchronize()) {
        std::this_thread::yield();
    }
}

void CopyEvents(const TGIFImage& document, TGIFPainter& painter) {
    painter.OnPaintBegin = document.OnPaintBegin;
    painter.OnFrameDue = document.OnFrameDue;
    painter.OnFrameDone = document.OnFrameDone;
    painter.OnPassRepeat = document.OnPassRepeat;
    painter.OnPaintFinish = document.OnPaintFinish;
}

}  // namespace

TGIFPainter* CreatePainter(TGIFImage& document, TCanvas& canvas, TGIFShowOptions options,
                           const TRect& rect, TGIFPainter*& slot, TPainterClock& clock) {
    // A rectangle with no width or no height counts as empty.
    if (document.IsEmpty() || rect.Left >= rect.Right || rect.Top >= rect.Bottom) {
        slot = nullptr;
        return nullptr;
    }
    if (document.Frames().ItemCount() == 1) {
        options &= ~(soThreaded | soAnimate);
    }
    auto painter = std::make_unique<TGIFPainter>(document, canvas, rect, options, clock);
    slot = painter.get();
    painter->SetReferenceSlot(&slot);
    document.PainterList().Lock().Painters().push_back(painter.get());
    CopyEvents(document, *painter);
    if (painter->Threaded()) {
        // From Start on the painter's thread frees it; until then a stop starts it.
        return painter.release();
    }
    // The failure is read before the painter is freed. It is rethrown only after the slot is
    // cleared, so the caller is never left holding a freed painter.
    painter->Execute();
    const std::exception_ptr failure = painter->Failure();
    painter.reset();
    slot = nullptr;
    if (failure) {
        std::rethrow_exception(failure);
    }
    return nullptr;
}

void StartPainter(TGIFPainter& painter) {
    painter.Start();
}

void StopPainter(TGIFPainter& painter) {
    painter.Stop();
}

void StopDrawPainter(TGIFImage& document) {
    TGIFDocumentRenderer& renderer = RequireRendererOf(document);
    for (;;) {
        {
            TGIFPainterList::Locked list = document.PainterList().Lock();
            TGIFPainter* painter = renderer.DrawPainter;
            if (painter == nullptr) {
                break;
            }
            StopPainter(*painter);
            // An unthreaded painter runs further down this thread's own call stack, so it ends
            // only after this function returns; waiting for it here would never finish.
            if (!painter->Threaded()) {
                break;
            }
        }
        // This runs outside the lock, so an ending painter can take itself off the list.
        LetPaintersEnd();
    }
    renderer.ReleaseDocumentBitmap();
}

void StopAllPainters(TGIFImage& document) {
    for (;;) {
        int threaded = 0;
        {
            TGIFPainterList::Locked list = document.PainterList().Lock();
            for (TGIFPainter* painter : std::views::reverse(list.Painters())) {
                StopPainter(*painter);
                threaded += painter->Threaded() ? 1 : 0;
            }
        }
        // Only threaded painters are waited for; unthreaded ones left in the list do not keep the
        // loop going.
        if (threaded == 0) {
            break;
        }
        LetPaintersEnd();
    }
    if (TGIFDocumentRenderer* renderer = RendererOf(document)) {
        renderer->ReleaseDocumentBitmap();
    }
}

}  // namespace pixmoor
