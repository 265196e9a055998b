// The EMF records that draw: shapes, polygons, text and bitmaps.
#include "qtgraphics/metafile/EmfPlayer.h"
#include "qtgraphics/metafile/EmfRecords.h"
#include "qtgraphics/metafile/MetafileDib.h"

namespace pixmoor::gdi {

namespace {

// The raster operation used for SetDIBitsToDevice, whose record carries no operation of its own.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
// In a clip-region record the rectangles start at byte 48. Each one is 16 bytes: two 32-bit corner
// points.
constexpr std::size_t RegionHeaderEnd = 48;
constexpr std::size_t RegionRectBytes = 16;

QRectF RectAt(const TByteView& r, std::size_t offset) {
    // Reads four 32-bit values: the first corner at offset and the opposite corner at offset + 8.
    return QRectF(PointAt(r, offset), PointAt(r, offset + 8));
}

// Points as 32-bit or (small) 16-bit x, y pairs.
QPolygonF ReadPoints(const TByteView& r, std::size_t offset, std::size_t count, bool small) {
    const std::size_t size = small ? 4 : 8;
    // Checks the whole run of points once, so the reads in the loop stay inside the record.
    if (!r.Has(offset, count * size)) {
        r.Fail("a record holds fewer points than it says");
    }
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offset + i * size;
        points.append(small ? QPointF(r.S16(at), r.S16(at + 2))
                            : QPointF(r.S32(at), r.S32(at + 4)));
    }
    return points;
}

// The polygon count is at byte 24, one 32-bit point count per polygon follows from byte 32, and
// the points come after that table. Example: two 16-bit polygons of 3 and 4 points have their
// counts at 32 and 36. The first polygon's points start at 40 and the second's at 40 + 3 * 4 = 52.
// Polygons with zero points are dropped and use no bytes.
std::vector<QPolygonF> ReadPolyPoints(const TByteView& r, bool small) {
    const std::size_t polygons = r.U32(24);
    if (!r.Has(32, polygons * 4)) {
        r.Fail("a record holds fewer polygons than it says");
    }
    std::vector<QPolygonF> result;
    std::size_t offset = 32 + polygons * 4;
    for (std::size_t i = 0; i < polygons; ++i) {
        const std::size_t count = r.U32(32 + i * 4);
        if (count == 0) {
            continue;
        }
        result.push_back(ReadPoints(r, offset, count, small));
        offset += count * (small ? 4 : 8);
    }
    return result;
}

QString ReadText(const TByteView& r, std::size_t offset, std::size_t count, bool wide) {
    // Sub takes count bytes, or 2 * count bytes for wide text. ANSI bytes are read as Latin-1.
    // Wide text is read one UTF-16 unit at a time, so a surrogate pair becomes two QChars.
    const TByteView bytes = r.Sub(offset, count * (wide ? 2 : 1));
    if (!wide) {
        return QString::fromLatin1(reinterpret_cast<const char*>(bytes.Bytes().data()),
                                   static_cast<qsizetype>(count));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        text.append(QChar(bytes.U16(i * 2)));
    }
    return text;
}

}  // namespace

// Record parameters start at byte 8. Returns false for a type this group does not handle, so Play
// can offer the record to the next group.
bool TEmfPlayer::PlayShape(std::uint32_t type, const TByteView& r) {
    switch (type) {
        case EMR_MOVETOEX:
            m_device.MoveTo(PointAt(r, 8));
            return true;
        case EMR_LINETO:
            m_device.LineTo(PointAt(r, 8));
            return true;
        case EMR_RECTANGLE:
            m_device.Rectangle(RectAt(r, 8));
            return true;
        case EMR_ELLIPSE:
            m_device.Ellipse(RectAt(r, 8));
            return true;
        case EMR_ROUNDRECT:
            m_device.RoundRect(RectAt(r, 8), QSizeF(r.S32(24), r.S32(28)));
            return true;
        case EMR_ARC:
        case EMR_ARCTO:
        case EMR_CHORD:
        case EMR_PIE: {
            const TArcKind kind = type == EMR_ARC     ? TArcKind::akArc
                                  : type == EMR_ARCTO ? TArcKind::akArcTo
                                  : type == EMR_PIE   ? TArcKind::akPie
                                                      : TArcKind::akChord;
            // An arc record holds the bounding rectangle at 8, the start point at 24 and the end
            // point at 32.
            m_device.Arc(kind, RectAt(r, 8), PointAt(r, 24), PointAt(r, 32));
            return true;
        }
        case EMR_SETPIXELV:
            m_device.SetPixel(PointAt(r, 8), ColorRef(r.U32(16)));
            return true;
        default:
            return false;
    }
}

bool TEmfPlayer::PlayPoly(std::uint32_t type, const TByteView& r) {
    // Each 16-bit variant is mapped onto the 32-bit type at the same distance from its range
    // start. This relies on both runs of record types being in the same order: the third 16-bit
    // type maps to the third 32-bit type.
    const bool small = type >= EMR_POLYBEZIER16 && type <= EMR_POLYPOLYGON16;
    const std::uint32_t kind = small ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type;
    if (kind < EMR_POLYBEZIER || kind > EMR_POLYPOLYGON || (!small && type != kind)) {
        return false;
    }
    if (kind == EMR_POLYPOLYLINE || kind == EMR_POLYPOLYGON) {
        const std::vector<QPolygonF> polygons = ReadPolyPoints(r, small);
        kind == EMR_POLYPOLYGON ? m_device.PolyPolygon(polygons) : m_device.PolyPolyline(polygons);
        return true;
    }
    // A single poly record holds its point count at 24 and its points from 28.
    const QPolygonF points = ReadPoints(r, 28, r.U32(24), small);
    switch (kind) {
        case EMR_POLYBEZIER:
            m_device.PolyBezier(points);
            break;
        case EMR_POLYGON:
            m_device.Polygon(points);
            break;
        case EMR_POLYLINE:
            m_device.Polyline(points);
            break;
        case EMR_POLYBEZIERTO:
            m_device.PolyBezierTo(points);
            break;
        // Every other kind in the range that was not named above is drawn with PolylineTo.
        default:
            m_device.PolylineTo(points);
    }
    return true;
}

void TEmfPlayer::ExtTextOut(const TByteView& r, bool wide) {
    // Layout: reference point at 36, character count at 44, string offset at 48, options at 52,
    // clip rectangle at 56, advance offset at 72. With ETO_PDY each character has an x and a y
    // advance, so 3 characters need 6 values. Advances that are missing or lie outside the record
    // are dropped, and an empty dx is passed instead.
    const std::size_t count = r.U32(44);
    const std::uint32_t options = r.U32(52);
    const QString text = ReadText(r, r.U32(48), count, wide);
    const std::uint32_t dxOffset = r.U32(72);
    const std::size_t values = count * ((options & ETO_PDY) ? 2 : 1);
    std::vector<double> dx;
    if (dxOffset != 0 && r.Has(dxOffset, values * 4)) {
        for (std::size_t i = 0; i < values; ++i) {
            dx.push_back(r.S32(dxOffset + i * 4));
        }
    }
    m_device.TextOut(PointAt(r, 36), text, dx, options, RectAt(r, 56));
}

// BitBlt and StretchBlt: the source is a bitmap in a device context, rows from the top;
// without one the blit is a pattern fill.
void TEmfPlayer::Blit(const TByteView& r, bool stretch) {
    // Destination origin is at 24 and its size at 32. The raster operation is at 40 and the source
    // origin at 44. The source bitmap's header offset and size are at 84 and 88, its usage at 80,
    // and its bits' offset and size at 92 and 96.
    const QRectF dest(PointAt(r, 24), QSizeF(r.S32(32), r.S32(36)));
    const std::uint32_t rop = r.U32(40);
    const std::uint32_t infoSize = r.U32(88);
    if (infoSize == 0) {
        m_device.PatBlt(dest, rop);
        return;
    }
    const TMetafileDib dib =
        DecodeDib(r.Sub(r.U32(84), infoSize), r.Sub(r.U32(92), r.U32(96)), r.U32(80));
    // BitBlt has no source size, so the source is copied at the destination's size.
    const QSizeF sourceSize = stretch ? QSizeF(r.S32(100), r.S32(104)) : dest.size();
    m_device.StretchBlt(dest, dib.Image, QRectF(PointAt(r, 44), sourceSize), rop);
}

// StretchDIBits and SetDIBitsToDevice: the rows of a bottom-up DIB count from its bottom.
void TEmfPlayer::StretchDibits(const TByteView& r, bool stretch) {
    // The destination size at 72 is read only for StretchDIBits. SetDIBitsToDevice copies at the
    // source size with SRCCOPY.
    const QSizeF sourceSize(r.S32(40), r.S32(44));
    const QRectF dest(PointAt(r, 24), stretch ? QSizeF(r.S32(72), r.S32(76)) : sourceSize);
    const std::uint32_t rop = stretch ? r.U32(68) : SRCCOPY;
    const std::uint32_t infoSize = r.U32(52);
    if (infoSize == 0) {
        m_device.PatBlt(dest, rop);
        return;
    }
    const TMetafileDib dib =
        DecodeDib(r.Sub(r.U32(48), infoSize), r.Sub(r.U32(56), r.U32(60)), r.U32(64));
    const QPointF source = PointAt(r, 32);
    // DibSourceRect turns the source origin and size into a rectangle of the decoded image.
    m_device.StretchBlt(
        dest, dib.Image,
        DibSourceRect(dib, source.x(), source.y(), sourceSize.width(), sourceSize.height(), true),
        rop);
}

void TEmfPlayer::SelectClipRegion(const TByteView& r) {
    // The region data size is at 8 and the combine mode at 12. When the size is zero no rectangles
    // are read, and the device gets an empty list along with the mode.
    const std::uint32_t mode = r.U32(12);
    std::vector<QRectF> rects;
    if (r.U32(8) != 0) {
        const std::size_t count = r.U32(24);
        if (!r.Has(RegionHeaderEnd, count * RegionRectBytes)) {
            r.Fail("a region holds fewer rectangles than it says");
        }
        for (std::size_t i = 0; i < count; ++i) {
            rects.push_back(RectAt(r, RegionHeaderEnd + i * RegionRectBytes));
        }
    }
    m_device.SelectClipRects(rects, mode);
}

// This is the last group Play tries. A false result means the record is skipped.
bool TEmfPlayer::PlayTextOrBitmap(std::uint32_t type, const TByteView& r) {
    switch (type) {
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW:
            ExtTextOut(r, type == EMR_EXTTEXTOUTW);
            return true;
        case EMR_BITBLT:
        case EMR_STRETCHBLT:
            Blit(r, type == EMR_STRETCHBLT);
            return true;
        case EMR_STRETCHDIBITS:
        case EMR_SETDIBITSTODEVICE:
            StretchDibits(r, type == EMR_STRETCHDIBITS);
            return true;
        default:
            return false;
    }
}

}  // namespace pixmoor::gdi
