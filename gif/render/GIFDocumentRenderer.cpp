#include "gif/render/GIFDocumentRenderer.h"

#include "gif/model/GIFImage.h"
#include "gif/render/DocumentDrawing.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/PainterControl.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

// A bitmap target receives a copy of the rendering, an empty bitmap for none.
bool CopyInto(const TBitmap* rendering, TPersistent& target) {
    auto* bitmap = dynamic_cast<TBitmap*>(&target);
    if (bitmap == nullptr) {
        return false;
    }
    bitmap->Assign(rendering != nullptr ? *rendering : TBitmap{});
    return true;
}

}  // namespace

TGIFDocumentRenderer::TGIFDocumentRenderer(TGIFImage& document, bool paletteDisplay)
    : m_document(document), m_paletteDisplay(paletteDisplay) {}

TGIFDocumentRenderer::~TGIFDocumentRenderer() {
    StopAllPainters(m_document);
    TGIFPainterList::Locked painters = m_document.PainterList().Lock();
    for (TGIFPainter* painter : painters.Painters()) {
        painter->Detach();
    }
}

void TGIFDocumentRenderer::Draw(TCanvas& canvas, const TRect& rect) {
    DrawDocument(m_document, canvas, rect);
}

bool TGIFDocumentRenderer::AssignTo(TPersistent& target) {
    return CopyInto(pixmoor::ScreenBitmap(m_document), target);
}

bool TGIFDocumentRenderer::AssignFrameTo(const TGIFSubImage& frame, TPersistent& target) {
    const TGIFImageList& frames = m_document.Frames();
    for (int index = 0; index < frames.ItemCount(); ++index) {
        if (&frames.ItemAt(index) == &frame) {
            return CopyInto(FrameBitmap(frames.ItemAt(index)), target);
        }
    }
    // A frame the document does not list has no place to keep a rendering in.
    return CopyInto(nullptr, target);
}

TPalette TGIFDocumentRenderer::ScreenPalette() {
    return pixmoor::ScreenPalette(m_document);
}

void TGIFDocumentRenderer::StopPainting() {
    StopAllPainters(m_document);
}

TGIFDocumentRenderer* RendererOf(const TGIFImage& document) {
    return dynamic_cast<TGIFDocumentRenderer*>(document.Renderer());
}

}  // namespace pixmoor
