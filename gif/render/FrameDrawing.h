#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace pixmoor {

class TCanvas;
class TGIFSubImage;

// Draws a frame into rect of the canvas. Without tiling the frame's place on the logical
// screen is scaled into rect; with tiling copies at the frame's natural size repeat from
// rect's corner plus the frame's offset, one logical screen apart, and may reach beyond
// rect. When transparent is asked for and the frame has a mask, its transparent pixels
// leave the canvas as it was.
void DrawFrame(TGIFSubImage& frame, TCanvas& canvas, const TRect& rect, bool transparent,
               bool tile);

// Where DrawFrame puts the frame in rect: its scaled place, or without scaling every tile
// place.
std::vector<TRect> FramePlaces(const TGIFSubImage& frame, const TRect& rect, bool tile);

}  // namespace pixmoor
