/*
 * Hands each document a new renderer that carries the palette-display decision fixed at
 * construction; a depth of 8 bits or fewer counts as a palette display.
 */
#include "gif/render/GIFRenderingLayer.h"

#include "gif/render/GIFDocumentRenderer.h"

namespace pixmoor {

namespace {

constexpr int MaxPaletteDisplayDepth = 8;

}  // namespace

std::unique_ptr<TGIFRenderer> TGIFRenderingLayer::RendererFor(TGIFImage& document) const {
    return std::make_unique<TGIFDocumentRenderer>(document, m_paletteDisplay);
}

bool IsPaletteDisplay(int displayDepth) {
    return displayDepth <= MaxPaletteDisplayDepth;
}

}  // namespace pixmoor
