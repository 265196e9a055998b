#pragma once

#include "gif/model/GIFRenderer.h"

namespace pixmoor {

// What one document hands over to rendering: drawing itself on a canvas, copying itself
// or a frame into a bitmap, its palette, and its painters. Made by TGIFRenderingLayer
// with the document and destroyed with it, when it stops the painters and makes those
// still listed forget the document.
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

    // Whether the rendering layer found a palette display when it was made.
    bool PaletteDisplay() const { return m_paletteDisplay; }

private:
    TGIFImage& m_document;
    bool m_paletteDisplay;
};

// The renderer this layer made for the document, or null when the document has none of
// this layer's.
TGIFDocumentRenderer* RendererOf(const TGIFImage& document);

}  // namespace pixmoor
