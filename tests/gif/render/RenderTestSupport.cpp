/*
 * Builds renderer layers for test documents and reads back what rendering produced: a renderer's
 * cache for one frame, a bitmap's pixels or palette entries, and single mask bits. The helpers
 * keep no state between calls.
 */
#include "tests/gif/render/RenderTestSupport.h"

#include <algorithm>
#include <memory>

#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFRenderingLayer.h"
#include "platform/PixelAccess.h"

namespace pixmoor::test {

std::shared_ptr<const TGIFLayers> Rendering(int displayDepth) {
    // The null second argument leaves out the colour layer, so documents built on these layers are
    // drawn by the rendering layer alone.
    return TGIFLayers::Make(std::make_unique<TGIFRenderingLayer>(IsPaletteDisplay(displayDepth)),
                            nullptr);
}

TFrameRenderCache& CacheOf(const TGIFSubImage& frame) {
    return RequireRendererOf(frame).FrameCache(frame);
}

std::vector<TColor> ColorsOf(const TBitmap& bitmap) {
    std::vector<TColor> colors;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            colors.push_back(bitmap.Pixel(x, y));
        }
    }
    return colors;
}

std::vector<TColor> RenderedTable(const TPalette& palette) {
    // Slots past the palette's count stay black, so a two-colour palette yields 256 entries with
    // slots 2 to 255 black.
    std::vector<TColor> colors(256, clBlack);
    for (std::size_t i = 0; i < palette.Count(); ++i) {
        colors[i] = palette.Color(i);
    }
    return colors;
}

std::vector<TColor> TableOf(const TBitmap& bitmap) {
    const TPalette palette = bitmap.Palette();
    std::vector<TColor> colors;
    for (std::size_t i = 0; i < palette.Count(); ++i) {
        colors.push_back(palette.Color(i));
    }
    return colors;
}

bool MaskBit(const TBitmap& mask, int x, int y) {
    // Reads the pixel's entry as a one-bit index from row y, so any set bit counts as transparent.
    return ReadIndex(mask.ScanLine(y), x, 1) != 0;
}

}  // namespace pixmoor::test
