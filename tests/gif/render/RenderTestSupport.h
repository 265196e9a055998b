#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "tests/gif/model/GIFTestFrames.h"

namespace pixmoor::test {

// The GIF format registered (and so the renderer installed) at a chosen display depth
// for the life of the scope; afterwards the headless depth of 24 bits again.
class RenderingScope {
public:
    explicit RenderingScope(int displayDepth = 24);
    ~RenderingScope();
    RenderingScope(const RenderingScope&) = delete;
    RenderingScope& operator=(const RenderingScope&) = delete;
};

// The bitmap's colours row by row.
std::vector<TColor> ColorsOf(const TBitmap& bitmap);
// What an 8-bit bitmap rendered with a palette of these colours holds as its colour
// table: the colours, then black up to 256 slots, as read back from the rendered DIB.
std::vector<TColor> RenderedTable(const TPalette& palette);
std::vector<TColor> TableOf(const TBitmap& bitmap);
// Whether the 1-bit mask marks the pixel transparent.
bool MaskBit(const TBitmap& mask, int x, int y);

}  // namespace pixmoor::test
