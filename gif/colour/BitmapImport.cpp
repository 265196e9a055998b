#include "gif/colour/BitmapImport.h"

#include <memory>
#include <optional>

#include "gif/colour/ColorReduction.h"
#include "gif/colour/DIBReader.h"
#include "gif/colour/ImportProgress.h"
#include "gif/colour/IndexedImport.h"
#include "gif/colour/TransparencyMask.h"
#include "gif/colour/TrueColorImport.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFProgress.h"
#include "gif/model/GIFTexts.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

bool IsIndexed(TPixelFormat format) {
    return format == TPixelFormat::pf1bit || format == TPixelFormat::pf4bit ||
           format == TPixelFormat::pf8bit;
}

// The bitmap whose indices the frame takes: an indexed bitmap as it is, any other
// reduced with the document's settings. The reduction reads the caller's bitmap without
// changing it, and without a copy when it is already 24-bit: a large photo is not held
// twice.
std::unique_ptr<TBitmap> WorkingBitmap(const TGIFSubImage& frame, const TBitmap& bitmap) {
    if (IsIndexed(bitmap.PixelFormat())) {
        return std::make_unique<TBitmap>(bitmap);
    }
    const TGIFImage* document = frame.OwnerImage();
    const TReductionKind kind = document ? document->ReductionKind : DefaultReductionKind;
    const TDitherKind dither = document ? document->DitherKind : DefaultDitherKind;
    const int depth = document ? document->ReductionDepth : DefaultReductionDepth;
    std::unique_ptr<TBitmap> working = MakeIndexedBitmap(bitmap, kind, dither, depth);
    // The reduction ends without a picture when its kind has no palette to reduce to
    // (rkGivenPalette, as an import gives none) or a kind is out of range.
    if (working->Empty()) {
        RaiseGIFError(giftexts::ReductionGaveNoImage);
    }
    return working;
}

void ImportRows(TGIFSubImage& frame, TBitmap& working) {
    const TPixelFormat format =
        IsIndexed(working.PixelFormat()) ? working.PixelFormat() : TPixelFormat::pf24bit;
    TDIBReader reader(working, format);
    if (format == TPixelFormat::pf24bit) {
        ImportTrueColorRows(frame, reader);
    } else {
        ImportIndexedRows(frame, reader);
    }
}

}  // namespace

void ImportBitmap(TGIFSubImage& frame, const TBitmap& bitmap) {
    frame.ResetFrame();
    if (bitmap.Empty()) {
        return;
    }
    constexpr int MaxSide = 0xFFFF;
    if (bitmap.Width() > MaxSide || bitmap.Height() > MaxSide) {
        RaiseGIFError(giftexts::ImageTooLarge);
    }
    frame.SetFrameWidth(static_cast<std::uint16_t>(bitmap.Width()));
    frame.SetFrameHeight(static_cast<std::uint16_t>(bitmap.Height()));
    std::unique_ptr<TBitmap> working = WorkingBitmap(frame, bitmap);
    frame.AllocateData();
    ReportConverting(frame, TProgressStage::psStarting, 0);
    std::optional<TGIFProgressEnd> progressEnd;
    if (TGIFImage* document = frame.OwnerImage()) {
        progressEnd.emplace(*document, frame, giftexts::Converting);
    }
    ImportRows(frame, *working);
    if (TGIFImage* document = frame.OwnerImage(); document != nullptr && document->Renderer()) {
        document->Renderer()->AdoptFrameRendering(frame, std::move(working));
    }
    if (bitmap.Transparent()) {
        ApplyTransparencyMask(frame, bitmap.MaskBitmap());
    }
}

}  // namespace pixmoor
