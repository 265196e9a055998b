#include "gif/render/GIFPalettes.h"

#include "gif/colour/Palettes.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/model/GIFTexts.h"
#include "gif/render/FlagScope.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

bool HasPalette(const TBitmap* bitmap) {
    return bitmap != nullptr && !bitmap->Palette().Empty();
}

}  // namespace

bool DitherActive(const TGIFImage& document) {
    const TGIFShowOptions options = document.PaintOptions;
    if ((options & soDither) == 0) {
        return false;
    }
    const TGIFDocumentRenderer* renderer = RendererOf(document);
    return (options & soAutoDither) == 0 || (renderer != nullptr && renderer->PaletteDisplay());
}

TPalette FramePalette(TGIFSubImage& frame) {
    if (HasPalette(frame.RenderedBitmap())) {
        return frame.RenderedBitmap()->Palette();
    }
    if (!frame.PaletteHandle().Empty()) {
        return frame.PaletteHandle();
    }
    TGIFImage* document = frame.OwnerImage();
    TPalette palette;
    if (document != nullptr && DitherActive(*document)) {
        palette = MakeWebCubePalette();
    } else if (frame.LocalColors().Count() == 0) {
        return document != nullptr ? ScreenPalette(*document) : TPalette{};
    } else {
        palette = frame.LocalColors().CreatePaletteHandle();
    }
    frame.SetFramePalette(palette);
    return palette;
}

TPalette ScreenPalette(TGIFImage& document) {
    // A second query inside the first means that frame and document defer to each other
    // for want of any colour table.
    if (document.InsidePaletteQuery) {
        RaiseGIFError(giftexts::NoColorTable);
    }
    const TFlagScope query(document.InsidePaletteQuery);
    if (HasPalette(document.DocumentBitmap())) {
        return document.DocumentBitmap()->Palette();
    }
    if (!document.PaletteHandle().Empty()) {
        return document.PaletteHandle();
    }
    TPalette palette;
    if (DitherActive(document)) {
        palette = MakeWebCubePalette();
    } else if (document.GlobalColors().Count() == 0) {
        return document.IsEmpty() ? TPalette{} : FramePalette(document.Frames().ItemAt(0));
    } else {
        palette = document.GlobalColors().CreatePaletteHandle();
    }
    document.SetScreenPalette(palette);
    return palette;
}

}  // namespace pixmoor
