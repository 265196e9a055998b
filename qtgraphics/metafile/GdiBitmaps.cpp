// Block transfers of the device context: bitmaps and pattern fills with raster operations.
#include <cmath>
#include <optional>

#include "qtgraphics/metafile/GdiDevice.h"

namespace pixmoor::gdi {

namespace {

// The ternary raster operation's index: its truth table over pattern, source and
// destination, the byte that says what the operation does.
std::uint32_t RopIndex(std::uint32_t rop) {
    return (rop >> 16) & 0xFF;
}

// The Qt composition that does what a raster operation using the source does; none for
// operations without the source or that Qt has no equal for.
std::optional<QPainter::CompositionMode> SourceMode(std::uint32_t rop) {
    switch (RopIndex(rop)) {
        case 0xCC:  // SRCCOPY
            return QPainter::CompositionMode_SourceOver;
        case 0xEE:  // SRCPAINT
            return QPainter::RasterOp_SourceOrDestination;
        case 0x88:  // SRCAND
            return QPainter::RasterOp_SourceAndDestination;
        case 0x66:  // SRCINVERT
            return QPainter::RasterOp_SourceXorDestination;
        case 0x44:  // SRCERASE
            return QPainter::RasterOp_SourceAndNotDestination;
        case 0x33:  // NOTSRCCOPY
            return QPainter::RasterOp_NotSource;
        case 0x11:  // NOTSRCERASE
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case 0xBB:  // MERGEPAINT
            return QPainter::RasterOp_NotSourceOrDestination;
        default:
            return std::nullopt;
    }
}

bool Finite(const QTransform& t) {
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
           std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

}  // namespace

void TGdiDevice::StretchBlt(const QRectF& dest, const QImage& source, const QRectF& sourceRect,
                            std::uint32_t rop) {
    const std::optional<QPainter::CompositionMode> mode = SourceMode(rop);
    if (!mode) {
        PatBlt(dest, rop);
        return;
    }
    if (source.isNull() || sourceRect.width() == 0 || sourceRect.height() == 0) {
        return;
    }
    const double scaleX = dest.width() / sourceRect.width();
    const double scaleY = dest.height() / sourceRect.height();
    const QTransform place(scaleX, 0, 0, scaleY, dest.x() - sourceRect.x() * scaleX,
                           dest.y() - sourceRect.y() * scaleY);
    const QTransform total = place * Transform();
    if (!Finite(total) || total.determinant() == 0) {
        return;
    }
    Spend(total.mapRect(sourceRect));
    ApplyClip();
    m_painter.setTransform(total);
    m_painter.setCompositionMode(*mode);
    m_painter.drawImage(sourceRect, source, sourceRect);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TGdiDevice::PatBlt(const QRectF& dest, std::uint32_t rop) {
    const QPolygonF area = Transform().map(QPolygonF(dest.normalized()));
    m_painter.setBackgroundMode(m_state.OpaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(ToQColor(m_state.BkColor));
    switch (RopIndex(rop)) {
        case 0xF0:  // PATCOPY
            FillDeviceRect(area, MakeBrush(), QPainter::CompositionMode_SourceOver);
            break;
        case 0x5A:  // PATINVERT
            FillDeviceRect(area, MakeBrush(), QPainter::RasterOp_SourceXorDestination);
            break;
        case 0x55:  // DSTINVERT
            FillDeviceRect(area, QBrush(Qt::white), QPainter::RasterOp_SourceXorDestination);
            break;
        case 0x00:  // BLACKNESS
            FillDeviceRect(area, QBrush(Qt::black), QPainter::CompositionMode_SourceOver);
            break;
        case 0xFF:  // WHITENESS
            FillDeviceRect(area, QBrush(Qt::white), QPainter::CompositionMode_SourceOver);
            break;
        default:
            break;  // operations Qt cannot do leave the picture as it is
    }
}

}  // namespace pixmoor::gdi
