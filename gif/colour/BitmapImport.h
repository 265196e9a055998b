#pragma once

namespace pixmoor {

class TBitmap;
class TGIFSubImage;

// Replaces the frame with the bitmap. A 1-, 4- or 8-bit bitmap keeps its colours and
// indices exactly; any other is reduced to at most 256 colours with the reduction kind,
// dither kind and depth of the frame's document (a frame without one uses the
// defaults). A transparent bitmap makes the pixels of its transparent colour
// transparent. The working bitmap the indices came from stays as the rendered bitmap.
void ImportBitmap(TGIFSubImage& frame, const TBitmap& bitmap);

}  // namespace pixmoor
