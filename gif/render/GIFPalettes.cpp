/*
 * Resolves the palettes of a frame and of its document, keeping any palette it builds in the
 * document's renderer so that later calls return it. The two functions fall back on each other
 * when a colour table is missing, and the renderer's InsidePaletteQuery flag stops that from
 * recursing without end.
 */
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

TPalette FramePalette(const TGIFSubImage& frame) {
    TGIFDocumentRenderer& renderer = RequireRendererOf(frame);
    const TFrameRenderCache& cache = renderer.FrameCache(frame);
    if (HasPalette(cache.Rendering.get())) {
        return cache.Rendering->Palette();
    }
    if (!cache.Palette.Empty()) {
        return cache.Palette;
    }
    TGIFImage* document = frame.OwnerImage();
    TPalette palette;
    if (document != nullptr && DitherActive(*document)) {
        palette = MakeWebCubePalette();
    } else if (frame.LocalColors().Count() == 0) {
        // Deferring to the document's palette stores nothing for the frame.
        return document != nullptr ? ScreenPalette(*document) : TPalette{};
    } else {
        palette = frame.LocalColors().CreatePaletteHandle();
    }
    renderer.SetFramePalette(frame, palette);
    return palette;
}

TPalette ScreenPalette(TGIFImage& document) {
    // A second query inside the first means that frame and document defer to each other
    // for want of any colour table.
    TGIFDocumentRenderer& renderer = RequireRendererOf(document);
    // Example: no dithering, no global table, and frame 0 without a local table. ScreenPalette
    // calls FramePalette for frame 0, which calls ScreenPalette again while the flag is still up,
    // so this call raises instead of looping.
    if (renderer.InsidePaletteQuery) {
        RaiseGIFError(giftexts::NoColorTable);
    }
    const TFlagScope query(renderer.InsidePaletteQuery);
    if (HasPalette(renderer.DocumentBitmap())) {
        return renderer.DocumentBitmap()->Palette();
    }
    if (!renderer.PaletteHandle().Empty()) {
        return renderer.PaletteHandle();
    }
    TPalette palette;
    if (DitherActive(document)) {
        palette = MakeWebCubePalette();
    } else if (document.GlobalColors().Count() == 0) {
        // An empty document gives an empty palette and stores nothing.
        return document.IsEmpty() ? TPalette{} : FramePalette(document.Frames().ItemAt(0));
    } else {
        palette = document.GlobalColors().CreatePaletteHandle();
    }
    renderer.SetScreenPalette(palette);
    return palette;
}

}  // namespace pixmoor
