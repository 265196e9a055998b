#pragma once

#include "gif/render/PainterClock.h"
#include "platform/Geometry.h"

namespace pixmoor {

class TCanvas;
class TGIFImage;

// The document drawn into rect of the canvas, as a picture control paints it: a single
// frame (or any document without soAnimate) directly; an animated one through its draw
// painter, which keeps redrawing the document's bitmap (or, with soDirectPaint, the
// canvas itself) while each paint shows that bitmap's current picture.
void DrawDocument(TGIFImage& document, TCanvas& canvas, const TRect& rect,
                  TPainterClock& clock = SystemPainterClock());

}  // namespace pixmoor
