#include "platform/metafile/Metafile.h"

#include <QPainter>

#include "platform/Canvas.h"
#include "platform/ImageBridge.h"
#include "platform/PlatformTexts.h"
#include "platform/StreamBytes.h"
#include "platform/metafile/EmfRecords.h"
#include "platform/metafile/MetafileHeader.h"
#include "platform/metafile/MetafilePlayers.h"
#include "platform/metafile/MetafileRecords.h"

namespace pixmoor {

namespace {

// Real metafiles stay far below this; a bigger stream is not read into memory.
constexpr std::int64_t MaxMetafileBytes = 64LL << 20;
constexpr std::uint32_t EmfPlusSignature = 0x2B464D45;  // "EMF+"

// Checks every record's frame once, so that a file cut short is refused when loaded.
// An EMF whose drawing is all in EMF+ comments would come out blank, so it is refused
// too; dual-mode files also carry ordinary records, which are played.
void CheckRecords(const TByteView& file, const TMetafileHeader& header) {
    if (header.Kind == TMetafileKind::mkWmf) {
        ForEachWmfRecord(file, header.RecordsStart, [](std::uint32_t, const TByteView&) {});
        return;
    }
    bool emfPlus = false;
    bool drawing = false;
    ForEachEmfRecord(file, header.RecordsStart, [&](std::uint32_t type, const TByteView& r) {
        if (type == gdi::EMR_GDICOMMENT && r.Has(12, 4) && r.U32(12) == EmfPlusSignature) {
            emfPlus = true;
        }
        drawing = drawing || gdi::IsEmfDrawingRecord(type);
    });
    if (emfPlus && !drawing) {
        file.Fail("its drawing is EMF+ only, which is not supported");
    }
}

gdi::TDeviceSetup Setup(const TMetafileHeader& header, const QRectF& place,
                        gdi::TDcState& initial) {
    gdi::TDeviceSetup setup;
    setup.PixelsPerMmX = header.PixelsPerMmX;
    setup.PixelsPerMmY = header.PixelsPerMmY;
    if (header.Kind == TMetafileKind::mkWmf) {
        // The picture's logical rectangle fills the place; the records set the window.
        setup.Outer = QTransform::fromTranslate(place.x(), place.y());
        initial.MapMode = gdi::MM_ANISOTROPIC;
        initial.WindowOrg = header.Source.topLeft();
        initial.WindowExt = header.Source.size();
        initial.ViewportExt = place.size();
    } else {
        const double scaleX = place.width() / header.Source.width();
        const double scaleY = place.height() / header.Source.height();
        setup.Outer = QTransform(scaleX, 0, 0, scaleY, place.x() - header.Source.x() * scaleX,
                                 place.y() - header.Source.y() * scaleY);
    }
    return setup;
}

}  // namespace

const TGraphicClass TMetafile::Class{
    "TMetafile", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TMetafile>(); }};

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

bool TMetafile::Enhanced() const {
    return m_header && m_header->Kind == TMetafileKind::mkEmf;
}

void TMetafile::SetWidth(int width) {
    if (width != m_width) {
        m_width = width;
        Changed();
    }
}

void TMetafile::SetHeight(int height) {
    if (height != m_height) {
        m_height = height;
        Changed();
    }
}

void TMetafile::LoadFromStream(TStream& stream) {
    std::vector<std::uint8_t> file =
        ReadStreamBytes(stream, MaxMetafileBytes, texts::InvalidMetafile);
    const TByteView view(file, texts::InvalidMetafile);
    auto header = std::make_shared<const TMetafileHeader>(ReadMetafileHeader(view));
    CheckRecords(view, *header);
    m_file = std::move(file);
    m_header = std::move(header);
    m_width = m_header->Width;
    m_height = m_header->Height;
    Changed();
}

void TMetafile::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(m_file.data(), static_cast<std::int64_t>(m_file.size()));
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    TBitmap& target = canvas.Target();
    const TRect area = ClipToBitmap(target, rect);
    if (Empty() || rect.IsEmpty() || area.IsEmpty()) {
        return;
    }
    QImage image = CopyToImage(target, area);
    {
        QPainter painter(&image);
        const QRectF place(rect.Left - area.Left, rect.Top - area.Top, rect.Width(), rect.Height());
        gdi::TDcState initial;
        const gdi::TDeviceSetup setup = Setup(*m_header, place, initial);
        gdi::TGdiDevice device(painter, setup);
        device.State() = initial;
        const TByteView file(m_file, texts::InvalidMetafile);
        if (Enhanced()) {
            gdi::PlayEmf(file, *m_header, device);
        } else {
            gdi::PlayWmf(file, *m_header, device);
        }
    }
    CopyFromImage(image, target, {area.Left, area.Top});
}

void TMetafile::Assign(const TPersistent& source) {
    if (const auto* metafile = dynamic_cast<const TMetafile*>(&source)) {
        if (metafile != this) {
            m_file = metafile->m_file;
            m_header = metafile->m_header;
            m_width = metafile->m_width;
            m_height = metafile->m_height;
            Changed();
        }
        return;
    }
    TGraphic::Assign(source);
}

}  // namespace pixmoor
