#include "gif/render/GIFRenderingLayer.h"

#include "gif/model/GIFImage.h"
#include "gif/render/DocumentDrawing.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/PainterControl.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Bitmap.h"

namespace pixmoor {

void TGIFRenderingLayer::Draw(TGIFImage& document, TCanvas& canvas, const TRect& rect) {
    DrawDocument(document, canvas, rect);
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

void TGIFRenderingLayer::StopPainting(TGIFImage& document) {
    StopAllPainters(document);
}

void TGIFRenderingLayer::DetachPainters(TGIFImage&, std::vector<TGIFPainter*>& painters) {
    for (TGIFPainter* painter : painters) {
        painter->Detach();
    }
}

}  // namespace pixmoor
