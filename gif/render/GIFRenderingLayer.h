#pragma once

#include "gif/model/GIFRenderer.h"

namespace pixmoor {

// The rendering layer as documents are given it (TGIFLayers): it makes a
// TGIFDocumentRenderer for each of them. Whether the display is a palette display, where
// frames are rendered dithered to the colour cube by default, is decided once, when the
// layer is made.
class TGIFRenderingLayer : public TGIFRendering {
public:
    explicit TGIFRenderingLayer(bool paletteDisplay) : m_paletteDisplay(paletteDisplay) {}

    std::unique_ptr<TGIFRenderer> RendererFor(TGIFImage& document) const override;

private:
    bool m_paletteDisplay;
};

// Whether a display of that many bits per pixel is a palette display (8 or fewer).
bool IsPaletteDisplay(int displayDepth);

}  // namespace pixmoor
