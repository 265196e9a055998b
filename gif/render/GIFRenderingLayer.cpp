#include "gif/render/GIFRenderingLayer.h"

#include "gif/model/GIFImage.h"
#include "gif/render/FlagScope.h"
#include "gif/render/FrameDrawing.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// Until animated documents get their painter, every document shows its first frame.
void TGIFRenderingLayer::Draw(TGIFImage& document, TCanvas& canvas, const TRect& rect) {
    if (document.BusyPainting || document.IsEmpty()) {
        return;
    }
    const TFlagScope busy(document.BusyPainting);
    const TGIFShowOptions options = document.PaintOptions;
    DrawFrame(document.Frames().ItemAt(0), canvas, rect, (options & soTransparent) != 0,
              (options & soTile) != 0);
}

bool TGIFRenderingLayer::AssignTo(TGIFImage& document, TPersistent& target) {
    auto* bitmap = dynamic_cast<TBitmap*>(&target);
    if (bitmap == nullptr) {
        return false;
    }
    const TBitmap* screen = pixmoor::ScreenBitmap(document);
    bitmap->Assign(screen != nullptr ? *screen : TBitmap{});
    return true;
}

bool TGIFRenderingLayer::AssignFrameTo(TGIFSubImage& frame, TPersistent& target) {
    auto* bitmap = dynamic_cast<TBitmap*>(&target);
    if (bitmap == nullptr) {
        return false;
    }
    const TBitmap* rendered = FrameBitmap(frame);
    bitmap->Assign(rendered != nullptr ? *rendered : TBitmap{});
    return true;
}

TPalette TGIFRenderingLayer::ScreenPalette(TGIFImage& document) {
    return pixmoor::ScreenPalette(document);
}

// No painter animates a document yet, so there is nothing to stop or to detach.
void TGIFRenderingLayer::StopPainting(TGIFImage&) {}

void TGIFRenderingLayer::DetachPainters(TGIFImage&, std::vector<TGIFPainter*>&) {}

}  // namespace pixmoor
