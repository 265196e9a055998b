#include "gif/colour/GraphicImport.h"

#include "gif/colour/BitmapImport.h"
#include "gif/colour/TransparencyMask.h"
#include "gif/model/GIFSubImage.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/icon/Icon.h"
#include "platform/metafile/Metafile.h"

namespace pixmoor {

namespace {

void DrawOnBitmap(TBitmap& bitmap, const TGraphic& graphic) {
    bitmap.SetHeight(graphic.Height());
    bitmap.SetWidth(graphic.Width());
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.Canvas().Draw(0, 0, graphic);
}

// Icons and metafiles are drawn first, since a bitmap may not know how to take them;
// anything else is assigned first, drawn only when that fails.
TBitmap TemporaryBitmap(const TGraphic& graphic, bool drawFirst) {
    TBitmap bitmap;
    try {
        if (drawFirst) {
            DrawOnBitmap(bitmap, graphic);
        } else {
            bitmap.Assign(graphic);
        }
    } catch (const std::exception&) {
        bitmap = TBitmap();
        if (drawFirst) {
            bitmap.Assign(graphic);
        } else {
            DrawOnBitmap(bitmap, graphic);
        }
    }
    return bitmap;
}

TBitmap RenderOn(const TMetafile& metafile, TColor background) {
    TBitmap bitmap;
    bitmap.SetSize(metafile.Width(), metafile.Height());
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.Canvas().Brush.Color = background;
    bitmap.Canvas().FillRect({0, 0, metafile.Width(), metafile.Height()});
    bitmap.Canvas().Draw(0, 0, metafile);
    return bitmap;
}

// Drawn on white and on black, a painted pixel is the same in both and XORs to black;
// an unpainted one differs and stays non-black, which marks it transparent.
TBitmap UnpaintedMask(const TMetafile& metafile) {
    TBitmap combined = RenderOn(metafile, clWhite);
    const TBitmap onBlack = RenderOn(metafile, clBlack);
    const TRect whole{0, 0, metafile.Width(), metafile.Height()};
    combined.Canvas().CopyMode = TCopyMode::cmSrcInvert;
    combined.Canvas().CopyRect(whole, onBlack, whole);
    return combined;
}

}  // namespace

void ImportGraphic(TGIFSubImage& frame, const TGraphic& graphic) {
    frame.ResetFrame();
    if (graphic.Empty()) {
        return;
    }
    const auto* icon = dynamic_cast<const TIcon*>(&graphic);
    const auto* metafile = dynamic_cast<const TMetafile*>(&graphic);
    ImportBitmap(frame, TemporaryBitmap(graphic, icon != nullptr || metafile != nullptr));
    if (icon != nullptr) {
        ApplyTransparencyMask(frame, icon->MaskBitmap());
    } else if (metafile != nullptr) {
        ApplyTransparencyMask(frame, UnpaintedMask(*metafile));
    }
}

}  // namespace pixmoor
