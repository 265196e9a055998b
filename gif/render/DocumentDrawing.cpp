/*
 * Draws a GIF document into a canvas rectangle. Single-frame documents, and any document drawn
 * without soAnimate, go straight to DrawFrame with the first frame. Animated ones need a draw
 * painter. The painter animates either on a bitmap of the logical screen that the renderer keeps,
 * which each paint copies scaled or tiled, or, with soDirectPaint, on the canvas itself. The
 * renderer's BusyPainting flag, DrawPainter and DocumentBitmap carry this state from one paint to
 * the next.
 */
#include "gif/render/DocumentDrawing.h"

#include <memory>
#include <thread>

#include "gif/model/GIFImage.h"
#include "gif/render/FlagScope.h"
#include "gif/render/FrameDrawing.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/PainterControl.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/MainThread.h"

namespace pixmoor {

namespace {

bool PaintsAlready(TGIFImage& document, const TGIFDocumentRenderer& renderer, const TCanvas& canvas,
                   const TRect& rect) {
    // The painter list stays locked while the draw painter's canvas and rect are read.
    const TGIFPainterList::Locked list = document.PainterList().Lock();
    const TGIFPainter* painter = renderer.DrawPainter;
    return painter != nullptr && &painter->Canvas() == &canvas && painter->Rect() == rect;
}

// A bitmap of the logical screen holding what the destination showed there, for the
// draw painter to animate on.
TBitmap& NewDocumentBitmap(TGIFImage& document, TGIFDocumentRenderer& renderer, TCanvas& canvas,
                           const TRect& rect) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPalette(ScreenPalette(document));
    bitmap->SetHeight(document.LogicalHeight());
    bitmap->SetWidth(document.LogicalWidth());
    // Seeding the bitmap with what the destination shows lets frames that do not cover the whole
    // screen sit over that background.
    bitmap->Canvas().CopyRect(Bounds(0, 0, bitmap->Width(), bitmap->Height()), canvas.Target(),
                              rect);
    // Each change to the bitmap signals the document.
    bitmap->OnChange = [&document](TObject&) { document.SignalChange(); };
    TBitmap& made = *bitmap;
    renderer.SetDocumentBitmap(std::move(bitmap));
    return made;
}

void WaitForFirstFrame(const TGIFDocumentRenderer& renderer, const TGIFPainter* painter) {
    // DrawPainter is compared first, so the painter is read only while it is still the draw
    // painter. Queued calls for this thread run through CheckSynchronize, and when none ran the
    // thread yields.
    while (renderer.DrawPainter == painter && !painter->Terminated() && !painter->Started()) {
        if (!CheckSynchronize()) {
            std::this_thread::yield();
        }
    }
}

// Starts a draw painter for the canvas; true when the document's bitmap is then ready to
// be shown.
bool StartDrawPainter(TGIFImage& document, TGIFDocumentRenderer& renderer, TCanvas& canvas,
                      const TRect& rect, TPainterClock& clock) {
    if (PaintsAlready(document, renderer, canvas, rect)) {
        return false;
    }
    // Any draw painter working elsewhere is stopped before the new one is made.
    StopDrawPainter(document);
    const TGIFShowOptions options = document.PaintOptions;
    const bool direct = (options & soDirectPaint) != 0;
    TCanvas& target =
        direct ? canvas : NewDocumentBitmap(document, renderer, canvas, rect).Canvas();
    const TRect targetRect =
        direct ? rect : Bounds(0, 0, document.LogicalWidth(), document.LogicalHeight());
    TGIFPainter* painter =
        CreatePainter(document, target, options, targetRect, renderer.DrawPainter, clock);
    if (painter == nullptr) {
        return false;
    }
    StartPainter(*painter);
    if (direct) {
        return false;
    }
    // Waiting until the painter has started keeps the paint from showing the bitmap too early.
    WaitForFirstFrame(renderer, painter);
    return true;
}

// Copies at the logical screen's size from rect's corner while inside rect.
void TileDocumentBitmap(const TBitmap& bitmap, TCanvas& canvas, const TRect& rect) {
    const TRect whole = Bounds(0, 0, bitmap.Width(), bitmap.Height());
    // A zero-size bitmap gives no step, and the loops would never end.
    if (whole.Width() <= 0 || whole.Height() <= 0) {
        return;
    }
    for (int top = rect.Top; top < rect.Bottom; top += whole.Height()) {
        for (int left = rect.Left; left < rect.Right; left += whole.Width()) {
            canvas.CopyRect(Bounds(left, top, whole.Width(), whole.Height()), bitmap, whole);
        }
    }
}

void DrawDocumentBitmap(const TGIFImage& document, const TGIFDocumentRenderer& renderer,
                        TCanvas& canvas, const TRect& rect) {
    const TBitmap* bitmap = renderer.DocumentBitmap();
    if (bitmap == nullptr) {
        return;
    }
    if ((document.PaintOptions & soTile) != 0) {
        TileDocumentBitmap(*bitmap, canvas, rect);
    } else {
        canvas.CopyRect(rect, *bitmap, Bounds(0, 0, bitmap->Width(), bitmap->Height()));
    }
}

}  // namespace

void DrawDocument(TGIFImage& document, TCanvas& canvas, const TRect& rect, TPainterClock& clock) {
    TGIFDocumentRenderer& renderer = RequireRendererOf(document);
    if (renderer.BusyPainting || document.IsEmpty()) {
        return;
    }
    // The flag turns away any paint that starts while this one is running.
    const TFlagScope busy(renderer.BusyPainting);
    const TGIFShowOptions options = document.PaintOptions;
    if (document.Frames().ItemCount() == 1 || (options & soAnimate) == 0) {
        DrawFrame(document.Frames().ItemAt(0), canvas, rect, (options & soTransparent) != 0,
                  (options & soTile) != 0);
        return;
    }
    // When a bitmap exists and painting is not direct, the running painter keeps the bitmap
    // current, so the paint only copies it. With soDirectPaint the painter draws on the canvas
    // itself and nothing is copied.
    const bool needsPainter =
        renderer.DocumentBitmap() == nullptr || (options & soDirectPaint) != 0;
    if (needsPainter && !StartDrawPainter(document, renderer, canvas, rect, clock)) {
        return;
    }
    DrawDocumentBitmap(document, renderer, canvas, rect);
}

}  // namespace pixmoor
