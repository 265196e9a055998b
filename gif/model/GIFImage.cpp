/*
 * Implements the GIF document. It owns the frame list and the screen header, and hands drawing,
 * clipboard, palette and bitmap copying to an optional renderer that its rendering layer made for
 * it. It tells that renderer about colour, pixel and frame changes. Loading resets the document,
 * then reads the header, the frames and the trailer in that order, and saving writes the same
 * three. Assign either copies another document or imports a foreign graphic as a single frame.
 * Size setters refuse sizes smaller than a frame reaches, and frame pixel memory is counted
 * against a cap.
 */
#include "gif/model/GIFImage.h"

#include <algorithm>
#include <utility>

#include "gif/model/GIFException.h"
#include "gif/model/GIFLimits.h"
#include "gif/model/GIFProgress.h"
#include "gif/model/GIFTexts.h"
#include "gif/model/GIFTrailer.h"
#include "platform/Exceptions.h"
#include "platform/MulDiv.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// Factory behind Class; it makes documents without layers, so they have no renderer.
std::unique_ptr<TGraphic> CreateGIFImage() {
    return std::make_unique<TGIFImage>();
}

}  // namespace

const TGraphicClass TGIFImage::Class{"TGIFImage", CreateGIFImage};

// Members start in declaration order (layers, frames, header). The renderer is made only after
// ResetDocument, so that call skips every renderer notification, and the renderer first sees an
// empty document with a prepared packed byte.
TGIFImage::TGIFImage(std::shared_ptr<const TGIFLayers> layers)
    : m_layers(std::move(layers)),
      m_frames(std::make_unique<TGIFImageList>(this)),
      m_screenHeader(std::make_unique<TGIFHeader>(this)) {
    ResetDocument();
    // Without layers or a rendering layer the renderer stays null, and Draw, the clipboard calls
    // and AssignTo then raise NoRenderer.
    if (m_layers != nullptr && m_layers->Rendering() != nullptr) {
        m_renderer = m_layers->Rendering()->RendererFor(*this);
    }
}

// The painters stop while the renderer they draw with is still in place; then the
// renderer goes, making any painter still listed forget the document.
TGIFImage::~TGIFImage() {
    StopPainting();
    m_renderer.reset();
    // By now the renderer is gone, so this reset only deletes the frames and empties the table.
    ResetDocument();
}

// The layers' picture class builds new documents with the same layers, so documents made by class
// are wired like this one.
const TGraphicClass& TGIFImage::GraphicClass() const {
    return m_layers != nullptr ? m_layers->PictureClass() : Class;
}

void TGIFImage::StopPainting() {
    if (m_renderer != nullptr) {
        m_renderer->StopPainting();
    }
}

TGIFRenderer& TGIFImage::RequireRenderer() const {
    if (m_renderer == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoRenderer);
    }
    return *m_renderer;
}

// Painters stop and the renderer hears of the emptying before any frame is deleted.
void TGIFImage::ResetDocument() {
    StopPainting();
    if (m_renderer != nullptr) {
        m_renderer->DocumentEmptied();
    }
    m_frames->DeleteAll();
    GlobalColors().MakeEmpty();
    // Through the setters, so that a size that changes tells the document's listeners.
    SetLogicalWidth(0);
    SetLogicalHeight(0);
    // Recomputes the packed byte so it describes the now empty global table.
    m_screenHeader->PrepareScreenDescriptor();
}

void TGIFImage::SetLogicalWidth(std::uint16_t width) {
    SetScreenExtent(width, m_screenHeader->ScreenDescriptor().ScreenWidth, &TGIFSubImage::FrameLeft,
                    &TGIFSubImage::FrameWidth, giftexts::WidthTooSmall);
}

void TGIFImage::SetLogicalHeight(std::uint16_t height) {
    SetScreenExtent(height, m_screenHeader->ScreenDescriptor().ScreenHeight,
                    &TGIFSubImage::FrameTop, &TGIFSubImage::FrameHeight, giftexts::HeightTooSmall);
}

// Every frame is checked before anything is stored, even when the value is unchanged. For example,
// a frame at left 10 with width 30 reaches 40, so width 39 raises tooSmall and 40 passes. An
// unchanged value then returns without notifying anyone.
void TGIFImage::SetScreenExtent(std::uint16_t value, std::uint16_t& field,
                                int (TGIFSubImage::*start)() const,
                                int (TGIFSubImage::*extent)() const, const char* tooSmall) {
    for (int index = 0; index < m_frames->ItemCount(); ++index) {
        const TGIFSubImage& frame = m_frames->ItemAt(index);
        if (value < (frame.*start)() + (frame.*extent)()) {
            RaiseGIFError(tooSmall);
        }
    }
    if (value == field) {
        return;
    }
    field = value;
    ScreenChanged();
}

void TGIFImage::SetWidth(int width) {
    // Out-of-range ints are clamped first: -5 becomes 0 and 70000 becomes 65535, and the result
    // must still clear every frame's reach.
    SetLogicalWidth(static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF)));
}

void TGIFImage::SetHeight(int height) {
    SetLogicalHeight(static_cast<std::uint16_t>(std::clamp(height, 0, 0xFFFF)));
}

// The largest of the header's and every frame's value. With no frames it is the header's alone,
// which is its table bits minus one.
int TGIFImage::ColorResolution() const {
    int resolution = m_screenHeader->ColorResolution();
    for (int index = 0; index < m_frames->ItemCount(); ++index) {
        resolution = std::max(resolution, m_frames->ItemAt(index).ColorResolution());
    }
    return resolution;
}

int TGIFImage::PixelBits() const {
    int bits = m_screenHeader->PixelBits();
    for (int index = 0; index < m_frames->ItemCount(); ++index) {
        bits = std::max(bits, m_frames->ItemAt(index).PixelBits());
    }
    return bits;
}

// The highest version any frame needs. The loop stops at fv89a since nothing ranks above it. With
// no frames it stays fvNone.
TGIFFormatVersion TGIFImage::RequiredVersion() const {
    TGIFFormatVersion version = TGIFFormatVersion::fvNone;
    for (int index = 0; index < m_frames->ItemCount(); ++index) {
        version = std::max(version, m_frames->ItemAt(index).RequiredVersion());
        if (version == TGIFFormatVersion::fv89a) {
            break;
        }
    }
    return version;
}

void TGIFImage::ReportWarning(const TObject& sender, std::uint8_t severity,
                              const std::string& message) {
    // Without a handler, warnings are dropped.
    if (OnWarningReport) {
        OnWarningReport(sender, severity, message);
    }
}

void TGIFImage::ReportProgress(const TObject& sender, TProgressStage stage,
                               std::uint8_t percentDone, bool redrawNow,
                               const std::string& message) const {
    // Progress here never names a region, so the rectangle is always empty.
    Progress(sender, stage, percentDone, redrawNow, TRect{0, 0, 0, 0}, message);
}

void TGIFImage::LoadFromStream(TStream& stream) {
    ReportProgress(*this, TProgressStage::psStarting, 0, false, giftexts::Loading);
    const TGIFProgressEnd progressEnd(*this, *this, giftexts::Loading);
    ResetDocument();
    // The position is taken after the reset. On any exception the stream is rewound and the
    // exception rethrown, while frames already appended stay in the list.
    const std::int64_t start = stream.Position();
    try {
        ReadDocument(stream);
    } catch (...) {
        stream.SetPosition(start);
        throw;
    }
}

void TGIFImage::ReadDocument(TStream& stream) {
    // The order is required: the frame list stops at the trailer byte and steps back over it, so
    // the trailer object reads that byte next.
    m_screenHeader->LoadFromStream(stream);
    m_frames->LoadFromStream(stream, *this);
    TGIFTrailer trailer(this);
    trailer.LoadFromStream(stream);
}

// Saving recomputes the packed bytes of the descriptors, which the document holds through
// pointers; nothing it holds changes. The document reports the progress as its sender.
void TGIFImage::SaveToStream(TStream& stream) const {
    ReportProgress(*this, TProgressStage::psStarting, 0, false, giftexts::Saving);
    const TGIFProgressEnd progressEnd(*this, *this, giftexts::Saving);
    m_screenHeader->SaveToStream(stream);
    m_frames->SaveToStream(stream);
    // The trailer is one fixed byte; writing it needs no document to warn.
    TGIFTrailer trailer(nullptr);
    trailer.SaveToStream(stream);
}

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) const {
    RequireRenderer().Draw(canvas, rect);
}

void TGIFImage::LoadFromClipboardFormat(TClipboardFormat format) {
    RequireRenderer().LoadFromClipboardFormat(format);
}

void TGIFImage::SaveToClipboardFormat(TClipboardContent& content) const {
    RequireRenderer().SaveToClipboardFormat(content);
}

void TGIFImage::AssignTo(TPersistent& target) const {
    // The renderer gets the first try; when it answers false, the base class handles the target.
    if (!RequireRenderer().AssignTo(target)) {
        TGraphic::AssignTo(target);
    }
}

TPalette TGIFImage::Palette() const {
    // Without a renderer the palette is an empty one.
    return m_renderer != nullptr ? m_renderer->ScreenPalette() : TPalette{};
}

void TGIFImage::Assign(const TPersistent& source) {
    // Assigning to itself does nothing, because the reset in CopyDocument would otherwise empty
    // the source before copying it.
    if (&source == this) {
        return;
    }
    if (const auto* document = dynamic_cast<const TGIFImage*>(&source)) {
        CopyDocument(*document);
    } else {
        ImportGraphic(source);
    }
}

// The frame belongs to this document but is not in its list until Add.
void TGIFImage::ImportGraphic(const TPersistent& source) {
    ResetDocument();
    auto frame = std::make_unique<TGIFSubImage>(this);
    try {
        frame->Assign(source);
        Add(std::move(frame));
    } catch (const EConvertError&) {
        frame.reset();
        ResetDocument();
        TGraphic::Assign(source);
    } catch (...) {
        frame.reset();
        ResetDocument();
        throw;
    }
}

// The copy reports through the source's progress handler, so whoever watches the source
// sees it; the document's own handler is back in place afterwards.
namespace {

// While a document copies another it reports progress and warnings through the source's
// handlers; afterwards its own are back, so a copy never takes the caller's handlers
// away nor leaves the source's behind.
template <class Handler>
class TBorrowedHandler {
public:
    TBorrowedHandler(Handler& handler, const Handler& borrowed)
        : m_handler(handler), m_own(std::exchange(handler, borrowed)) {}
    ~TBorrowedHandler() { m_handler = std::move(m_own); }
    TBorrowedHandler(const TBorrowedHandler&) = delete;
    TBorrowedHandler& operator=(const TBorrowedHandler&) = delete;

private:
    Handler& m_handler;
    Handler m_own;
};

}  // namespace

// The reset happens under the document's own handlers. The guards are destroyed in reverse order,
// so the final progress report goes through the source's handler, and then the document's own
// warning and progress handlers come back.
void TGIFImage::CopyDocument(const TGIFImage& source) {
    ResetDocument();
    const TBorrowedHandler<TProgressEvent> progress(OnProgress, source.OnProgress);
    const TBorrowedHandler<TGIFWarning> warnings(OnWarningReport, source.OnWarningReport);
    ReportProgress(*this, TProgressStage::psStarting, 0, false, giftexts::Copying);
    const TGIFProgressEnd progressEnd(*this, *this, giftexts::Copying);
    // Copies the global table and the screen fields.
    m_screenHeader->Assign(*source.m_screenHeader);
    CopySettings(source);
    CopyFrames(source);
}

// The reduction depth, pixel coding and paint speed stay the document's own.
void TGIFImage::CopySettings(const TGIFImage& source) {
    PainterPriority = source.PainterPriority;
    PaintBackground = source.PaintBackground;
    PaintOptions = source.PaintOptions;
    ReductionKind = source.ReductionKind;
    DitherKind = source.DitherKind;
    OnPaintBegin = source.OnPaintBegin;
    OnFrameDue = source.OnFrameDue;
    OnFrameDone = source.OnFrameDone;
    OnPassRepeat = source.OnPassRepeat;
    OnPaintFinish = source.OnPaintFinish;
}

void TGIFImage::CopyFrames(const TGIFImage& source) {
    // With 4 frames, progress reads 25, 50, 75 and 100 after each one. With none, the loop never
    // runs, so MulDiv never divides by a zero count.
    const int count = source.Frames().ItemCount();
    for (int index = 0; index < count; ++index) {
        auto frame = std::make_unique<TGIFSubImage>(this);
        frame->Assign(source.Frames().ItemAt(index));
        Add(std::move(frame));
        ReportProgress(*this, TProgressStage::psRunning,
                       static_cast<std::uint8_t>(MulDiv(index + 1, 100, count)), false,
                       giftexts::Copying);
    }
}

int TGIFImage::Add(const TPersistent& source) {
    // Anything that is not a graphic is refused before a frame is made.
    if (dynamic_cast<const TGraphic*>(&source) == nullptr) {
        RaiseGIFError(giftexts::ObjectNotSupported);
    }
    auto frame = std::make_unique<TGIFSubImage>(this);
    frame->Assign(source);
    return Add(std::move(frame));
}

int TGIFImage::Add(std::unique_ptr<TGIFSubImage> frame) {
    // Appending notifies both the renderer and the change observer.
    const int index = m_frames->Append(std::move(frame));
    ScreenChanged();
    return index;
}

void TGIFImage::ScreenChanged() {
    if (m_renderer != nullptr) {
        m_renderer->ScreenChanged();
    }
    Changed();
}

void TGIFImage::SetPalette(const TPalette& palette) {
    if (m_renderer != nullptr) {
        m_renderer->SetScreenPalette(palette);
    }
}

void TGIFImage::GlobalColorsChanged() {
    if (m_renderer != nullptr) {
        m_renderer->GlobalColorsChanged();
    }
}

void TGIFImage::FrameColorsChanged(const TGIFSubImage& frame) {
    if (m_renderer != nullptr) {
        m_renderer->FrameColorsChanged(frame);
    }
}

void TGIFImage::FramePixelsChanged(const TGIFSubImage& frame) {
    if (m_renderer != nullptr) {
        m_renderer->FramePixelsChanged(frame);
    }
}

void TGIFImage::FrameRemoved(const TGIFSubImage& frame) {
    if (m_renderer != nullptr) {
        m_renderer->FrameRemoved(frame);
    }
}

void TGIFImage::ClaimPixelMemory(std::int64_t bytes) {
    // Compared as cap minus used, so the sum is never formed. For example, with a cap of 100 and
    // 90 used, 10 more passes and 11 raises ImageTooLarge, and nothing is counted when a claim is
    // refused.
    if (bytes > giflimits::MaxDocumentPixelBytes - m_pixelBytes) {
        RaiseGIFError(giftexts::ImageTooLarge);
    }
    m_pixelBytes += bytes;
}

void TGIFImage::ReturnPixelMemory(std::int64_t bytes) {
    // No check is made here; callers must return only bytes they claimed.
    m_pixelBytes -= bytes;
}

}  // namespace pixmoor
