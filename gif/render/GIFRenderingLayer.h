#pragma once

#include "gif/model/GIFRenderer.h"

namespace pixmoor {

// What the GIF document hands over to rendering: drawing itself on a canvas, copying
// itself into a bitmap, its palette, and its painters.
class TGIFRenderingLayer : public TGIFRenderer {
public:
    void Draw(TGIFImage& document, TCanvas& canvas, const TRect& rect) override;
    bool AssignTo(TGIFImage& document, TPersistent& target) override;
    bool AssignFrameTo(TGIFSubImage& frame, TPersistent& target) override;
    TPalette ScreenPalette(TGIFImage& document) override;
    void StopPainting(TGIFImage& document) override;
    void DetachPainters(TGIFImage& document, std::vector<TGIFPainter*>& painters) override;
};

}  // namespace pixmoor
