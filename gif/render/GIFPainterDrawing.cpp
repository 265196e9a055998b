/*
 * Draws a painter's active frame on its destination, either directly or through a backup bitmap
 * that holds the picture between frames so that GIF disposal methods can be honoured.
 * CreateBuffers makes the backup, a scratch frame buffer and a background copy only when some
 * frame's disposal, or wiping on loop, needs them. DrawActiveFrame takes the buffered path exactly
 * when a backup exists. Buffers use origin-based coordinates of the rectangle's size.
 */
#include <memory>
#include <vector>

#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/FrameDrawing.h"
#include "gif/render/GIFPainter.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pixmoor {

namespace {

// GIF disposal method codes as the control extensions report them.
constexpr int DisposeNone = 0;
constexpr int DoNotDispose = 1;
constexpr int RestoreToBackground = 2;
constexpr int RestorePrevious = 3;

bool KeepsPicture(int disposal) {
    return disposal == DisposeNone || disposal == DoNotDispose;
}

TRect AtOrigin(const TRect& rect) {
    return Bounds(0, 0, rect.Width(), rect.Height());
}

}  // namespace

void TGIFPainter::CreateBuffers() {
    // Wiping on each loop erases to the background just as disposal 2 does, so it needs the same
    // buffers.
    bool restoresBackground = (m_options & soWipeOnLoop) != 0;
    bool restoresPrevious = false;
    const TGIFImageList& frames = m_document->Frames();
    for (int index = 0; index < frames.ItemCount(); ++index) {
        if (const TGIFGraphicControlExtension* control = frames.ItemAt(index).ControlExtension()) {
            restoresBackground =
                restoresBackground || control->DisposalMethod() == RestoreToBackground;
            restoresPrevious = restoresPrevious || control->DisposalMethod() == RestorePrevious;
        }
    }
    const TRect local = AtOrigin(m_rect);
    const auto copyOfDestination = [&] {
        auto copy = std::make_unique<TBitmap>();
        copy->SetSize(local.Width(), local.Height());
        copy->Canvas().CopyRect(local, m_canvas.Target(), m_rect);
        copy->Canvas().Brush.Color = m_backgroundColor;
        return copy;
    };
    // Kept only for transparent painting, where erasing must bring back what lay under the
    // animation instead of a plain colour.
    if (restoresBackground && (m_options & soTransparent) != 0) {
        m_background = copyOfDestination();
    }
    if (restoresBackground || restoresPrevious) {
        m_backup = copyOfDestination();
        m_frameBuffer = std::make_unique<TBitmap>();
        m_frameBuffer->SetSize(local.Width(), local.Height());
        m_frameBuffer->Canvas().Brush.Color = m_backgroundColor;
    }
}

void TGIFPainter::DrawActiveFrame() {
    TGIFSubImage& frame = ActiveSubImage();
    if (m_backup != nullptr) {
        BufferedStep(frame);
    } else {
        DirectStep(frame);
    }
}

// Our canvases never lose their device; a destination that was emptied or resized under
// the painter is the nearest thing to one that vanished.
bool TGIFPainter::CanvasGone() const {
    return (m_options & soCheckCanvas) != 0 && (m_canvas.Target().Width() != m_canvasWidth ||
                                                m_canvas.Target().Height() != m_canvasHeight);
}

// Each frame paints over the last one; no disposal is applied on this path.
void TGIFPainter::DirectStep(TGIFSubImage& frame) {
    DrawOn(frame, m_canvas, m_rect);
    m_started = true;
}

void TGIFPainter::BufferedStep(TGIFSubImage& frame) {
    if (CanvasGone()) {
        m_terminated = true;
        return;
    }
    const TRect local = AtOrigin(m_rect);
    // Each new loop first erases frame 0's area in the backup.
    if ((m_options & soWipeOnLoop) != 0 && m_activeFrame == 0) {
        EraseInBackup(frame);
    }
    // The backup builds up the full picture, and the whole of it is copied out.
    if (m_disposal != RestorePrevious) {
        DrawOn(frame, m_backup->Canvas(), local);
        m_canvas.CopyRect(m_rect, *m_backup, local);
    } else if (KeepsPicture(m_previousDisposal)) {
        // Straight onto the destination, so the backup keeps the picture from before.
        DrawOn(frame, m_canvas, m_rect);
    } else {
        // The backup may lack areas that the previous disposal erased but the destination still
        // shows, so the picture is rebuilt in the frame buffer instead, leaving the backup as the
        // picture that disposal 3 returns to.
        m_frameBuffer->Canvas().CopyRect(local, *m_backup, local);
        DrawOn(frame, m_frameBuffer->Canvas(), local);
        m_canvas.CopyRect(m_rect, *m_frameBuffer, local);
    }
    // Disposal 2 acts after display: the next frame starts from a backup with this area cleared.
    if (m_disposal == RestoreToBackground) {
        EraseInBackup(frame);
    }
    m_started = true;
}

void TGIFPainter::DrawOn(TGIFSubImage& frame, TCanvas& canvas, const TRect& rect) const {
    DrawFrame(frame, canvas, rect, (m_options & soTransparent) != 0, (m_options & soTile) != 0);
}

// In the backup's own coordinates, where the frame was drawn. A frame with several
// control extensions may ask for this without any frame having announced it, and then
// there is no background copy: the background colour stands in.
void TGIFPainter::EraseInBackup(TGIFSubImage& frame) {
    const TRect local = AtOrigin(m_rect);
    const bool tile = (m_options & soTile) != 0;
    TCanvas& backup = m_backup->Canvas();
    // With a background copy, each place the frame covers is restored from it; otherwise the place
    // is filled with the backup's brush, which is the background colour.
    if ((m_options & soTransparent) != 0 && m_background != nullptr) {
        for (const TRect& place : FramePlaces(frame, local, tile)) {
            backup.CopyRect(place, *m_background, place);
        }
        return;
    }
    const bool coversNeither = frame.FrameWidth() != m_document->LogicalWidth() &&
                               frame.FrameHeight() != m_document->LogicalHeight();
    for (const TRect& place : FramePlaces(frame, local, tile && coversNeither)) {
        backup.FillRect(place);
    }
}

}  // namespace pixmoor
