/*
 * Keeps everything made only to draw one document: per-frame renderings, masks and palettes in a
 * mutex-guarded map, and one document bitmap with its palette. The model's change notifications
 * drop the stale parts and signal the document when something visible went. Before a bitmap goes,
 * every painter drawing on its canvas is stopped. Drawing, copying, palette and clipboard requests
 * are handed to the free functions of the rendering layer.
 */
#include "gif/render/GIFDocumentRenderer.h"

#include <utility>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "gif/render/DocumentDrawing.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFClipboard.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/PainterControl.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

// A bitmap target receives a copy of the rendering, an empty bitmap for none.
bool CopyInto(const TBitmap* rendering, TPersistent& target) {
    // A target that is not a bitmap gives false, so the caller may try another way to assign.
    auto* bitmap = dynamic_cast<TBitmap*>(&target);
    if (bitmap == nullptr) {
        return false;
    }
    bitmap->Assign(rendering != nullptr ? *rendering : TBitmap{});
    return true;
}

}  // namespace

TGIFDocumentRenderer::TGIFDocumentRenderer(TGIFImage& document, bool paletteDisplay)
    : m_document(document), m_paletteDisplay(paletteDisplay) {}

// The document stopped its painters before letting its renderer go.
TGIFDocumentRenderer::~TGIFDocumentRenderer() {
    // Detach clears each painter's document and slot under the list lock, so a painter's later
    // LeaveDocument touches nothing of the destroyed document.
    TGIFPainterList::Locked painters = m_document.PainterList().Lock();
    for (TGIFPainter* painter : painters.Painters()) {
        painter->Detach();
    }
}

void TGIFDocumentRenderer::Draw(TCanvas& canvas, const TRect& rect) {
    DrawDocument(m_document, canvas, rect);
}

bool TGIFDocumentRenderer::AssignTo(TPersistent& target) {
    return CopyInto(pixmoor::ScreenBitmap(m_document), target);
}

// A frame of this document renders as one also before it is added to the frame list.
bool TGIFDocumentRenderer::AssignFrameTo(const TGIFSubImage& frame, TPersistent& target) {
    // A frame owned by another document copies as an empty bitmap instead of being rendered
    // through this renderer.
    return CopyInto(frame.OwnerImage() == &m_document ? FrameBitmap(frame) : nullptr, target);
}

TPalette TGIFDocumentRenderer::ScreenPalette() {
    return pixmoor::ScreenPalette(m_document);
}

void TGIFDocumentRenderer::StopPainting() {
    StopAllPainters(m_document);
}

void TGIFDocumentRenderer::SetScreenPalette(const TPalette& palette) {
    // An equal palette returns early, so no change is signalled.
    if (palette == m_paletteHandle) {
        return;
    }
    m_paletteHandle = palette;
    // The bitmap goes only when its palette differs; SignalChange tells observers to redraw.
    if (m_documentBitmap && m_documentBitmap->Palette() != palette) {
        ReleaseDocumentBitmap();
        m_document.SignalChange();
    }
}

void TGIFDocumentRenderer::LoadFromClipboardFormat(TClipboardFormat format) {
    pixmoor::LoadFromClipboardFormat(m_document, format);
}

void TGIFDocumentRenderer::SaveToClipboardFormat(TClipboardContent& content) {
    pixmoor::SaveToClipboardFormat(m_document, content);
}

void TGIFDocumentRenderer::DocumentEmptied() {
    ReleaseDocumentBitmap();
    m_paletteHandle = {};
}

void TGIFDocumentRenderer::ScreenChanged() {
    ReleaseDocumentBitmap();
}

void TGIFDocumentRenderer::GlobalColorsChanged() {
    m_paletteHandle = {};
    // The document bitmap is released whenever one exists, even if no frame rendering was dropped.
    ScreenColorsChanged(DiscardFramesWithoutTable());
}

// Without a global table, the frames without a table of their own draw with the first
// frame's colours.
void TGIFDocumentRenderer::FrameColorsChanged(const TGIFSubImage& frame) {
    bool discarded = DiscardRendering(frame);
    const TGIFImageList& frames = m_document.Frames();
    // Applies only with no global table, at least one frame, and this frame first in the list.
    if (m_document.GlobalColors().Count() == 0 && frames.ItemCount() > 0 &&
        &frames.ItemAt(0) == &frame) {
        // The discard call stands first in the || so that it always runs; with discarded first, a
        // true value would skip it.
        discarded = DiscardFramesWithoutTable() || discarded;
    }
    ScreenColorsChanged(discarded);
}

void TGIFDocumentRenderer::FramePixelsChanged(const TGIFSubImage& frame) {
    // FindCache, not FrameCache, so no entry is created for a frame never rendered.
    if (TFrameRenderCache* cache = FindCache(frame)) {
        cache->Rendering.reset();
        cache->Mask.reset();
        // Set again so that the next FrameBitmap builds a fresh mask.
        cache->MaskNeeded = true;
    }
}

void TGIFDocumentRenderer::FrameRemoved(const TGIFSubImage& frame) {
    // Locked because painter threads look entries up too.
    const std::lock_guard<std::mutex> lock(m_framesMutex);
    m_frames.erase(&frame);
}

void TGIFDocumentRenderer::AdoptFrameRendering(const TGIFSubImage& frame,
                                               std::unique_ptr<TBitmap> rendering) {
    FrameCache(frame).Rendering = std::move(rendering);
}

TFrameRenderCache& TGIFDocumentRenderer::FrameCache(const TGIFSubImage& frame) {
    const std::lock_guard<std::mutex> lock(m_framesMutex);
    // operator[] creates a default entry with MaskNeeded set and no rendering. The returned
    // reference outlives the lock; unordered_map references survive rehashing and are lost only by
    // erasing the entry, as FrameRemoved does.
    return m_frames[&frame];
}

TFrameRenderCache* TGIFDocumentRenderer::FindCache(const TGIFSubImage& frame) {
    const std::lock_guard<std::mutex> lock(m_framesMutex);
    const auto found = m_frames.find(&frame);
    return found != m_frames.end() ? &found->second : nullptr;
}

void TGIFDocumentRenderer::SetFramePalette(const TGIFSubImage& frame, const TPalette& palette) {
    TFrameRenderCache& cache = FrameCache(frame);
    if (palette == cache.Palette) {
        return;
    }
    cache.Palette = palette;
    // The rendering is dropped only when its palette differs; the mask is kept.
    if (cache.Rendering && cache.Rendering->Palette() != palette) {
        cache.Rendering.reset();
        m_document.SignalChange();
    }
}

void TGIFDocumentRenderer::SetDocumentBitmap(std::unique_ptr<TBitmap> bitmap) {
    // Releasing first stops painters still drawing on the old bitmap's canvas.
    ReleaseDocumentBitmap();
    m_documentBitmap = std::move(bitmap);
    m_document.SignalChange();
}

void TGIFDocumentRenderer::ReleaseDocumentBitmap() {
    if (!m_documentBitmap) {
        return;
    }
    {
        const TCanvas& canvas = m_documentBitmap->Canvas();
        // The inner block releases the list lock before the bitmap is freed.
        TGIFPainterList::Locked list = m_document.PainterList().Lock();
        for (TGIFPainter* painter : list.Painters()) {
            // Painters are matched by canvas address, so only those drawing on this bitmap stop.
            if (&painter->Canvas() == &canvas) {
                StopPainter(*painter);
            }
        }
    }
    m_documentBitmap.reset();
}

bool TGIFDocumentRenderer::DiscardRendering(const TGIFSubImage& frame) {
    TFrameRenderCache* cache = FindCache(frame);
    if (cache == nullptr) {
        return false;
    }
    // Clearing the palette makes the next SetFramePalette with any non-empty palette see a
    // difference; the mask stays.
    cache->Palette = {};
    // exchange empties the slot and returns the old pointer, freed at the end of the statement;
    // true only when a rendering existed.
    return std::exchange(cache->Rendering, nullptr) != nullptr;
}

bool TGIFDocumentRenderer::DiscardFramesWithoutTable() {
    bool discarded = false;
    const TGIFImageList& frames = m_document.Frames();
    for (int index = 0; index < frames.ItemCount(); ++index) {
        const TGIFSubImage& frame = frames.ItemAt(index);
        if (frame.LocalColors().Count() == 0) {
            // The discard runs before ||, so every frame without a local table is visited.
            discarded = DiscardRendering(frame) || discarded;
        }
    }
    return discarded;
}

void TGIFDocumentRenderer::ScreenColorsChanged(bool discarded) {
    // Signals a change also when only a frame rendering went and no document bitmap existed.
    if (m_documentBitmap || discarded) {
        ReleaseDocumentBitmap();
        m_document.SignalChange();
    }
}

TGIFDocumentRenderer* RendererOf(const TGIFImage& document) {
    // Null for a document with no renderer or a renderer of another type.
    return dynamic_cast<TGIFDocumentRenderer*>(document.Renderer());
}

TGIFDocumentRenderer& RequireRendererOf(const TGIFImage& document) {
    TGIFDocumentRenderer* renderer = RendererOf(document);
    if (renderer == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoRenderer);
    }
    return *renderer;
}

TGIFDocumentRenderer& RequireRendererOf(const TGIFSubImage& frame) {
    const TGIFImage* document = frame.OwnerImage();
    // A frame not in a document has no renderer to reach.
    if (document == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoRenderer);
    }
    return RequireRendererOf(*document);
}

}  // namespace pixmoor
