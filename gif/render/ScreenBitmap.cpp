/*
 * Builds the document's bitmap from its first frame and keeps it in the document's renderer, where
 * it is reused until released. Also tells whether any frame declares a transparent colour.
 */
#include "gif/render/ScreenBitmap.h"

#include <memory>

#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/FrameDrawing.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPalettes.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

bool CoversScreen(const TGIFSubImage& frame, const TGIFImage& document) {
    return frame.FrameWidth() == document.LogicalWidth() &&
           frame.FrameHeight() == document.LogicalHeight();
}

void Compose(TGIFImage& document, TBitmap& bitmap) {
    TGIFSubImage& first = document.Frames().ItemAt(0);
    // A frame that covers the whole logical screen is copied as rendered; if it has no rendering,
    // the bitmap stays empty.
    if (CoversScreen(first, document)) {
        if (const TBitmap* frameBitmap = FrameBitmap(first)) {
            bitmap.Assign(*frameBitmap);
        }
        return;
    }
    // A smaller frame is drawn opaque and untiled onto a bitmap of screen size that uses the
    // document's palette.
    bitmap.SetPalette(ScreenPalette(document));
    bitmap.SetHeight(document.LogicalHeight());
    bitmap.SetWidth(document.LogicalWidth());
    const TRect screen = Bounds(0, 0, document.LogicalWidth(), document.LogicalHeight());
    DrawFrame(first, bitmap.Canvas(), screen, false, false);
}

}  // namespace

TBitmap* ScreenBitmap(TGIFImage& document) {
    // An empty document gets no bitmap, and none is cached.
    if (document.IsEmpty()) {
        return nullptr;
    }
    TGIFDocumentRenderer& renderer = RequireRendererOf(document);
    if (renderer.DocumentBitmap() == nullptr) {
        auto bitmap = std::make_unique<TBitmap>();
        // Whoever watches the document also sees the changes of its bitmap, which an
        // animation keeps redrawing.
        bitmap->OnChange = [&document](TObject&) { document.SignalChange(); };
        Compose(document, *bitmap);
        renderer.SetDocumentBitmap(std::move(bitmap));
    }
    return renderer.DocumentBitmap();
}

bool AnyFrameTransparent(const TGIFImage& document) {
    const TGIFImageList& frames = document.Frames();
    // A frame without a control extension is not counted as transparent.
    for (int index = 0; index < frames.ItemCount(); ++index) {
        const TGIFGraphicControlExtension* control = frames.ItemAt(index).ControlExtension();
        if (control != nullptr && control->TransparentFlag()) {
            return true;
        }
    }
    return false;
}

}  // namespace pixmoor
