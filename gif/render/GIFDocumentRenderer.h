#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "gif/model/GIFRenderer.h"
#include "gif/render/FrameRenderCache.h"

namespace pixmoor {

class TBitmap;

// What one document hands over to rendering: drawing itself on a canvas, copying itself
// or a frame into a bitmap, its palette, and its painters. Made by TGIFRenderingLayer
// with the document and destroyed with it, when it makes the painters still listed forget
// the document. It keeps everything made only to draw the document, dropping it on the
// model's word that it went stale.
class TGIFDocumentRenderer : public TGIFRenderer {
public:
    TGIFDocumentRenderer(TGIFImage& document, bool paletteDisplay);
    TGIFDocumentRenderer(const TGIFDocumentRenderer&) = delete;
    TGIFDocumentRenderer& operator=(const TGIFDocumentRenderer&) = delete;
    ~TGIFDocumentRenderer() override;

    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool AssignTo(TPersistent& target) override;
    bool AssignFrameTo(const TGIFSubImage& frame, TPersistent& target) override;
    TPalette ScreenPalette() override;
    void StopPainting() override;
    // A different palette replaces the kept one and drops a document bitmap made with
    // another palette.
    void SetScreenPalette(const TPalette& palette) override;
    void LoadFromClipboardFormat(TClipboardFormat format) override;
    void SaveToClipboardFormat(TClipboardContent& content) override;

    void DocumentEmptied() override;
    void ScreenChanged() override;
    // The document's palette, the composed screen and the renderings of the frames drawn
    // with the global table go.
    void GlobalColorsChanged() override;
    // The frame's rendering and palette go, its mask stays; the composed screen goes too,
    // and so do the frames that borrow the colours of the first frame.
    void FrameColorsChanged(const TGIFSubImage& frame) override;
    // The frame's rendering and mask go.
    void FramePixelsChanged(const TGIFSubImage& frame) override;
    void FrameRemoved(const TGIFSubImage& frame) override;
    void AdoptFrameRendering(const TGIFSubImage& frame,
                             std::unique_ptr<TBitmap> rendering) override;

    // Whether the rendering layer found a palette display when it was made.
    bool PaletteDisplay() const { return m_paletteDisplay; }

    // What is kept of the frame, made empty on first use. Painter threads render frames
    // too, so the lookup is locked; each frame's entry is used by one thread at a time.
    TFrameRenderCache& FrameCache(const TGIFSubImage& frame);
    // A different palette replaces the frame's kept one and drops a rendering made with
    // another palette; the mask depends on the pixels only and stays.
    void SetFramePalette(const TGIFSubImage& frame, const TPalette& palette);

    // The document's bitmap: the composed screen, or the picture its draw painter keeps
    // redrawing. Setting one tells the document's change observer.
    TBitmap* DocumentBitmap() const { return m_documentBitmap.get(); }
    void SetDocumentBitmap(std::unique_ptr<TBitmap> bitmap);
    // Every painter drawing on the bitmap is stopped before it goes, so that none draws
    // through its canvas afterwards.
    void ReleaseDocumentBitmap();
    const TPalette& PaletteHandle() const { return m_paletteHandle; }

    // Guards of drawing and of the palette query, and the painter of the document's own
    // drawing (named under the document's painter list lock).
    bool BusyPainting = false;
    bool InsidePaletteQuery = false;
    TGIFPainter* DrawPainter = nullptr;

private:
    // Drops the frame's rendering and palette; true when a rendering went.
    bool DiscardRendering(const TGIFSubImage& frame);
    // The same for every frame drawn with the document's colours; true when any went.
    bool DiscardFramesWithoutTable();
    // The composed screen goes when anything it may show went.
    void ScreenColorsChanged(bool discarded);
    TFrameRenderCache* FindCache(const TGIFSubImage& frame);

    TGIFImage& m_document;
    bool m_paletteDisplay;
    std::unique_ptr<TBitmap> m_documentBitmap;
    TPalette m_paletteHandle;
    std::mutex m_framesMutex;
    std::unordered_map<const TGIFSubImage*, TFrameRenderCache> m_frames;
};

// The renderer this layer made for the document, or null when the document has none of
// this layer's.
TGIFDocumentRenderer* RendererOf(const TGIFImage& document);
// The same; raises EInvalidGraphicOperation "GIF rendering is not available" for a
// document without one, and for a frame without a document.
TGIFDocumentRenderer& RequireRendererOf(const TGIFImage& document);
TGIFDocumentRenderer& RequireRendererOf(const TGIFSubImage& frame);

}  // namespace pixmoor
