#pragma once

#include "platform/Palette.h"

namespace pixmoor {

class TGIFImage;
class TGIFSubImage;

// Whether rendering is dithered to the colour cube: soDither is on, and either
// soAutoDither is off or the document's renderer was made for a palette display.
bool DitherActive(const TGIFImage& document);

// A frame's palette: its rendering's, else the kept one, else the cube when dithering,
// else the document's when the frame has no local table, else the local table's. A cube
// or local-table palette is kept for the frame by the document's renderer.
TPalette FramePalette(const TGIFSubImage& frame);

// The document's palette: its bitmap's, else the kept one, else the cube when dithering,
// else the first frame's when there is no global table, else the global table's. A cube
// or global-table palette is kept by the document's renderer. Raises
// "No global or local color table defined" when frame and document defer to each other.
TPalette ScreenPalette(TGIFImage& document);

}  // namespace pixmoor
