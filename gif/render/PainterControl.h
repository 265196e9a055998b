#pragma once

#include "gif/model/GIFSettings.h"
#include "gif/render/PainterClock.h"
#include "platform/Geometry.h"

namespace pixmoor {

class TCanvas;
class TGIFImage;
class TGIFPainter;

// Makes a painter for the document on the canvas's rectangle, lists it with the document,
// gives it the document's events and names it in the slot. A single frame is never
// threaded or animated. A threaded painter comes back suspended, for StartPainter; any
// other plays to its end at once, its failure raised here, and gives null. Nothing is
// made (null, slot cleared) for an empty document or an empty rectangle.
TGIFPainter* CreatePainter(TGIFImage& document, TCanvas& canvas, TGIFShowOptions options,
                           const TRect& rect, TGIFPainter*& slot,
                           TPainterClock& clock = SystemPainterClock());

void StartPainter(TGIFPainter& painter);
// Marks the painter terminated; a threaded one is woken from its wait and started if it
// never was, so that it can end.
void StopPainter(TGIFPainter& painter);

// Stops the painter of the document's own drawing and waits for it, handling the steps it
// hands to the main thread; then drops the document's bitmap.
void StopDrawPainter(TGIFImage& document);
// The same for every painter of the document.
void StopAllPainters(TGIFImage& document);

}  // namespace pixmoor
