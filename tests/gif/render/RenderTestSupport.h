#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/FrameRenderCache.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "tests/gif/model/GIFTestFrames.h"

namespace pixmoor::test {

// Layers for documents drawn by the rendering layer as it would be made for a display of
// that depth (24 bits, as headless, unless asked), without a colour layer.
std::shared_ptr<const TGIFLayers> Rendering(int displayDepth = 24);
// What the renderer of the frame's document keeps of the frame.
TFrameRenderCache& CacheOf(const TGIFSubImage& frame);

// The bitmap's colours row by row.
std::vector<TColor> ColorsOf(const TBitmap& bitmap);
// What an 8-bit bitmap rendered with a palette of these colours holds as its colour
// table: the colours, then black up to 256 slots, as read back from the rendered DIB.
std::vector<TColor> RenderedTable(const TPalette& palette);
std::vector<TColor> TableOf(const TBitmap& bitmap);
// Whether the 1-bit mask marks the pixel transparent.
bool MaskBit(const TBitmap& mask, int x, int y);

}  // namespace pixmoor::test
