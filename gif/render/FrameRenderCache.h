#pragma once

#include <memory>

#include "platform/Bitmap.h"
#include "platform/Palette.h"

namespace pixmoor {

// What the renderer keeps of one frame to draw it again: its rendering (8-bit), its
// transparency mask (1 = transparent) and the palette it is drawn with. The rendering and
// the palette follow the frame's colours and pixels, the mask its pixels only.
struct TFrameRenderCache {
    std::unique_ptr<TBitmap> Rendering;
    std::unique_ptr<TBitmap> Mask;
    // The next rendering builds a mask (when the frame is transparent).
    bool MaskNeeded = true;
    TPalette Palette;
};

}  // namespace pixmoor
