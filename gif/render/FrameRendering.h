#pragma once

namespace pixmoor {

class TBitmap;
class TGIFSubImage;

// Frames wider times higher than this first get a 1-bit bitmap, which costs little to
// size before the writer gives the picture its final format.
inline constexpr long long CheapFirstStepPixels = 500000;

// The frame rendered into an 8-bit bitmap with FramePalette, dithered to the colour cube
// when DitherActive says so, plus its transparency mask (1 = transparent) when the frame
// is transparent and a mask is needed. The result is kept by the document's renderer
// (TFrameRenderCache); an empty frame gives null, and so does a rendering that a progress
// observer cancelled. A frame without a renderer raises "GIF rendering is not available".
TBitmap* FrameBitmap(const TGIFSubImage& frame);

// Renders the frame again when it is transparent and still needs a mask; true when the
// frame now has a mask.
bool MaskReady(const TGIFSubImage& frame);

}  // namespace pixmoor
