/*
 * Loads a metafile into an immutable picture. ReadMetafilePicture reads the header and walks every
 * record once, so truncated files and EMF+-only drawings fail at load time, then keeps its own
 * copy of the bytes. PlayRecords paints onto a bitmap by building a device whose initial state
 * maps the header's source rectangle onto the place, and then replays the records with the WMF or
 * EMF player. If the play budget is spent, drawing stops and the exception's message is returned;
 * an empty string means every record was played.
 */
#include "qtgraphics/metafile/MetafilePicture.h"

#include <vector>

#include "platform/PlatformTexts.h"
#include "qtgraphics/ImageBridge.h"
#include "qtgraphics/metafile/EmfRecords.h"
#include "qtgraphics/metafile/MetafileHeader.h"
#include "qtgraphics/metafile/MetafilePlayers.h"
#include "qtgraphics/metafile/MetafileRecords.h"

namespace pixmoor {

namespace {

constexpr std::uint32_t EmfPlusSignature = 0x2B464D45;  // "EMF+"

// Checks every record's frame once, so that a file cut short is refused when loaded.
// An EMF whose drawing is all in EMF+ comments would come out blank, so it is refused
// too; dual-mode files also carry ordinary records, which are played.
void CheckRecords(const TByteView& file, const TMetafileHeader& header) {
    if (header.Kind == TMetafileKind::mkWmf) {
        // The visitor does nothing, so this walk only checks the record frames.
        ForEachWmfRecord(file, header.RecordsStart, [](std::uint32_t, const TByteView&) {});
        return;
    }
    bool emfPlus = false;
    bool drawing = false;
    ForEachEmfRecord(file, header.RecordsStart, [&](std::uint32_t type, const TByteView& r) {
        // An EMF+ comment is a GDI comment whose data at byte 12 carries the EMF+ signature.
        if (type == gdi::EMR_GDICOMMENT && r.Has(12, 4) && r.U32(12) == EmfPlusSignature) {
            emfPlus = true;
        }
        // Once one ordinary drawing record is seen, drawing stays true.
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
        // WMF maps through an anisotropic window and viewport, so later window records in the file
        // still remap the drawing onto the place.
        initial.MapMode = gdi::MM_ANISOTROPIC;
        initial.WindowOrg = header.Source.topLeft();
        initial.WindowExt = header.Source.size();
        initial.ViewportExt = place.size();
    } else {
        // EMF uses a fixed transform from Source onto the place. For example, Source (0, 0, 1024,
        // 768) onto place (10, 20, 512, 384) scales by 0.5 and shifts by (10, 20).
        const double scaleX = place.width() / header.Source.width();
        const double scaleY = place.height() / header.Source.height();
        setup.Outer = QTransform(scaleX, 0, 0, scaleY, place.x() - header.Source.x() * scaleX,
                                 place.y() - header.Source.y() * scaleY);
    }
    return setup;
}

class TQtMetafilePicture : public TMetafilePicture {
public:
    TQtMetafilePicture(std::vector<std::uint8_t> file, const TMetafileHeader& header)
        : m_file(std::move(file)), m_header(header) {}

    int Width() const override { return m_header.Width; }
    int Height() const override { return m_header.Height; }
    bool Enhanced() const override { return m_header.Kind == TMetafileKind::mkEmf; }

    std::string PlayRecords(TBitmap& target, const TRect& rect) const override {
        std::string stopped;
        PaintOnto(target, rect, [this, &stopped](QPainter& painter, const QRectF& place) {
            gdi::TDcState initial;
            const gdi::TDeviceSetup setup = Setup(m_header, place, initial);
            gdi::TGdiDevice device(painter, setup);
            // The state is replaced after the device is built, so the window and map mode from
            // Setup are the ones playback starts with.
            device.State() = initial;
            const TByteView file(m_file, texts::InvalidMetafile);
            try {
                if (Enhanced()) {
                    gdi::PlayEmf(file, m_header, device);
                } else {
                    gdi::PlayWmf(file, m_header, device);
                }
            } catch (const gdi::EPlayBudgetSpent& spent) {
                stopped = spent.what();
            }
        });
        return stopped;
    }

private:
    std::vector<std::uint8_t> m_file;
    TMetafileHeader m_header;
};

}  // namespace

std::shared_ptr<const TMetafilePicture> ReadMetafilePicture(std::span<const std::uint8_t> file) {
    const TByteView view(file, texts::InvalidMetafile);
    const TMetafileHeader header = ReadMetafileHeader(view);
    CheckRecords(view, header);
    // The bytes are copied, so the picture does not depend on the caller's span outliving it.
    return std::make_shared<const TQtMetafilePicture>(
        std::vector<std::uint8_t>(file.begin(), file.end()), header);
}

}  // namespace pixmoor
