#pragma once

#include "platform/Palette.h"

namespace pixmoor {

class TGIFImage;
class TGIFSubImage;

// Whether rendering is dithered to the colour cube: soDither is on, and either
// soAutoDither is off or the document's renderer was made for a palette display.
bool DitherActive(const TGIFImage& document);

// A frame's palette: its rendered bitmap's, else the cached one, else the cube when
// dithering, else the document's when the frame has no local table, else the local
// table's. A cube or local-table palette is cached in the frame.
TPalette FramePalette(TGIFSubImage& frame);

// The document's palette: its bitmap's, else the cached one, else the cube when
// dithering, else the first frame's when there is no global table, else the global
// table's. A cube or global-table palette is cached in the document. Raises
// "No global or local color table defined" when frame and document defer to each other.
TPalette ScreenPalette(TGIFImage& document);

}  // namespace pixmoor
