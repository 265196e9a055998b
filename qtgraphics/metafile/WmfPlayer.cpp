// Plays Windows metafile (WMF) records. Their parameters are 16-bit words stored in the
// reverse order of the drawing call's arguments (y before x, bottom before top).
#include "qtgraphics/metafile/MetafileDib.h"
#include "qtgraphics/metafile/MetafilePlayers.h"
#include "qtgraphics/metafile/MetafileRecords.h"
#include "qtgraphics/metafile/ObjectTable.h"

namespace pixmoor::gdi {

namespace {

enum : std::uint32_t {
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_SETPALENTRIES = 0x0037,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// Parameter values compared with the words of the background-mode and fill-mode records.
constexpr std::uint32_t OPAQUE = 2;
constexpr std::uint32_t WINDING = 2;
// The face name starts at byte 18 of the font record and spans at most 32 bytes.
constexpr std::size_t FaceNameOffset = 18;
constexpr std::size_t FaceNameBytes = 32;

// A point stored as y then x, at word index.
QPointF PointYX(const TByteView& p, std::size_t word) {
    // At word 0, y is read from bytes 0-1 and x from bytes 2-3.
    return QPointF(p.S16(word * 2 + 2), p.S16(word * 2));
}

// A rectangle stored as bottom, right, top, left, at word index.
QRectF RectBRTL(const TByteView& p, std::size_t word) {
    // Left is read from word +3, top from +2, right from +1 and bottom from +0, and the rectangle
    // is built from these two corners.
    return QRectF(QPointF(p.S16(word * 2 + 6), p.S16(word * 2 + 4)),
                  QPointF(p.S16(word * 2 + 2), p.S16(word * 2)));
}

// x, y pairs from byte offset on.
QPolygonF Points(const TByteView& p, std::size_t offset, std::size_t count) {
    // Checked before reserving, so a huge count in a short record fails without allocating.
    if (!p.Has(offset, count * 4)) {
        p.Fail("a record holds fewer points than it says");
    }
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        points.append(QPointF(p.S16(offset + i * 4), p.S16(offset + i * 4 + 2)));
    }
    return points;
}

std::vector<QPolygonF> PolyPolygonPoints(const TByteView& p) {
    // The layout is a polygon count, one point count per polygon, and then all the points. For
    // example, with 2 polygons of 3 and 4 points, the counts are at bytes 2 and 4, the first
    // polygon starts at byte 6 and the second at byte 18.
    const std::size_t polygons = p.U16(0);
    std::vector<QPolygonF> result;
    std::size_t offset = 2 + polygons * 2;
    for (std::size_t i = 0; i < polygons; ++i) {
        const std::size_t count = p.U16(2 + i * 2);
        result.push_back(Points(p, offset, count));
        offset += count * 4;
    }
    return result;
}

QString AnsiText(const TByteView& p, std::size_t offset, std::size_t count) {
    const TByteView bytes = p.Sub(offset, count);
    // Each byte becomes one character through Latin-1.
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes.Bytes().data()),
                               static_cast<qsizetype>(count));
}

TLogFont ReadFont(const TByteView& p) {
    TLogFont font;
    font.Height = p.S16(0);
    font.Width = p.S16(2);
    font.Escapement = p.S16(4);
    font.Weight = p.S16(8);
    font.Italic = p.U8(10) != 0;
    font.Underline = p.U8(11) != 0;
    font.StrikeOut = p.U8(12) != 0;
    font.CharSet = p.U8(13);
    // Only the bytes actually present past byte 18 are read, up to 32. The name is cut at its
    // first NUL, and a name without a NUL is kept whole because left(-1) returns the entire
    // string.
    const std::size_t available =
        p.Size() > FaceNameOffset ? std::min(p.Size() - FaceNameOffset, FaceNameBytes) : 0;
    QString name = AnsiText(p, FaceNameOffset, available);
    font.FaceName = name.left(name.indexOf(QChar(0)));
    return font;
}

class TWmfPlayer {
public:
    // The object table starts with as many slots as the header declares.
    TWmfPlayer(TGdiDevice& device, std::size_t objects) : m_device(device), m_objects(objects) {}
    void Play(std::uint32_t function, const TByteView& p);

private:
    bool PlayState(std::uint32_t function, const TByteView& p);
    bool PlayObject(std::uint32_t function, const TByteView& p);
    bool PlayShape(std::uint32_t function, const TByteView& p);
    bool PlayTextOrBitmap(std::uint32_t function, const TByteView& p);
    void ExtTextOut(const TByteView& p);
    void Blit(const TByteView& p, std::size_t destWord, bool stretch);

    TGdiDevice& m_device;
    TObjectTable m_objects;
};

void TWmfPlayer::Play(std::uint32_t function, const TByteView& p) {
    // Each group returns false for a function it does not handle, so a record that none of the
    // four groups knows is ignored.
    if (!PlayState(function, p) && !PlayObject(function, p) && !PlayShape(function, p)) {
        PlayTextOrBitmap(function, p);
    }
}

bool TWmfPlayer::PlayState(std::uint32_t function, const TByteView& p) {
    TDcState& state = m_device.State();
    switch (function) {
        case META_SAVEDC:
            m_device.SaveDC();
            return true;
        case META_RESTOREDC:
            m_device.RestoreDC(p.S16(0));
            return true;
        case META_SETBKCOLOR:
            state.BkColor = ColorRef(p.U32(0));
            return true;
        case META_SETBKMODE:
            state.OpaqueBackground = p.U16(0) == OPAQUE;
            return true;
        case META_SETTEXTCOLOR:
            state.TextColor = ColorRef(p.U32(0));
            return true;
        case META_SETTEXTALIGN:
            state.TextAlign = p.U16(0);
            return true;
        case META_SETPOLYFILLMODE:
            state.WindingFill = p.U16(0) == WINDING;
            return true;
        case META_SETMAPMODE:
            // The picture's frame fixes the viewport, so only the aspect rule counts.
            state.MapMode = p.U16(0) == MM_ISOTROPIC ? MM_ISOTROPIC : MM_ANISOTROPIC;
            return true;
        case META_SETWINDOWORG:
            state.WindowOrg = PointYX(p, 0);
            return true;
        case META_OFFSETWINDOWORG:
            state.WindowOrg += PointYX(p, 0);
            return true;
        case META_SETWINDOWEXT:
            state.WindowExt = QSizeF(p.S16(2), p.S16(0));
            return true;
        case META_SCALEWINDOWEXT:
            // The words are the y denominator (word 0), y numerator (word 1), x denominator (word
            // 2) and x numerator (word 3). Zero denominators leave the extent unchanged. For
            // example, an extent of 1000 by 500 with x 1/2 and y 3/1 becomes 500 by 1500.
            if (p.S16(0) != 0 && p.S16(4) != 0) {
                state.WindowExt = QSizeF(state.WindowExt.width() * p.S16(6) / p.S16(4),
                                         state.WindowExt.height() * p.S16(2) / p.S16(0));
            }
            return true;
        case META_INTERSECTCLIPRECT:
            m_device.IntersectClipRect(RectBRTL(p, 0));
            return true;
        case META_EXCLUDECLIPRECT:
            m_device.ExcludeClipRect(RectBRTL(p, 0));
            return true;
        case META_SELECTCLIPREGION:
            // Region contents are not kept; writers select a region to end clipping.
            m_device.SelectClipRects({}, RGN_COPY);
            return true;
        default:
            return false;
    }
}

bool TWmfPlayer::PlayObject(std::uint32_t function, const TByteView& p) {
    switch (function) {
        case META_CREATEPENINDIRECT:
            // The pen record holds its style at word 0, its width at word 1 and its colour at byte
            // 6; the word between width and colour is not read.
            m_objects.Add(TLogPen{p.U16(0), static_cast<double>(p.S16(2)), ColorRef(p.U32(6))});
            return true;
        case META_CREATEBRUSHINDIRECT:
            m_objects.Add(TLogBrush{p.U16(0), ColorRef(p.U32(2)), p.U16(6), {}});
            return true;
        case META_DIBCREATEPATTERNBRUSH: {
            // The usage word is at byte 2 and the packed DIB starts at byte 4. A bitmap that fails
            // to decode becomes a black solid brush, so the slot is still taken.
            const TMetafileDib dib = DecodePackedDib(p.Sub(4, p.Size() - 4), p.U16(2));
            m_objects.Add(dib.Image.isNull() ? TGdiObject(TLogBrush{BS_SOLID, clBlack, 0, {}})
                                             : TGdiObject(TLogBrush{BS_PATTERN, 0, 0, dib.Image}));
            return true;
        }
        case META_CREATEFONTINDIRECT:
            m_objects.Add(ReadFont(p));
            return true;
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_CREATEREGION:
            // These unsupported objects still occupy a slot, so the slot numbers of later objects
            // match the file's numbering.
            m_objects.Add(TOtherObject{});
            return true;
        case META_SELECTOBJECT:
            // Selecting an empty or out-of-range slot does nothing.
            if (const TGdiObject* object = m_objects.Find(p.U16(0))) {
                m_device.Select(*object);
            }
            return true;
        case META_DELETEOBJECT:
            m_objects.Remove(p.U16(0));
            return true;
        default:
            return false;
    }
}

bool TWmfPlayer::PlayShape(std::uint32_t function, const TByteView& p) {
    switch (function) {
        case META_MOVETO:
            m_device.MoveTo(PointYX(p, 0));
            return true;
        case META_LINETO:
            m_device.LineTo(PointYX(p, 0));
            return true;
        case META_POLYLINE:
            m_device.Polyline(Points(p, 2, p.U16(0)));
            return true;
        case META_POLYGON:
            m_device.Polygon(Points(p, 2, p.U16(0)));
            return true;
        case META_POLYPOLYGON:
            m_device.PolyPolygon(PolyPolygonPoints(p));
            return true;
        case META_RECTANGLE:
            m_device.Rectangle(RectBRTL(p, 0));
            return true;
        case META_ELLIPSE:
            m_device.Ellipse(RectBRTL(p, 0));
            return true;
        case META_ROUNDRECT:
            // The corner height and width are at words 0 and 1, and the rectangle follows at word
            // 2.
            m_device.RoundRect(RectBRTL(p, 2), QSizeF(p.S16(2), p.S16(0)));
            return true;
        case META_ARC:
        case META_PIE:
        case META_CHORD: {
            const TArcKind kind = function == META_ARC   ? TArcKind::akArc
                                  : function == META_PIE ? TArcKind::akPie
                                                         : TArcKind::akChord;
            // The end point is at word 0, the start point at word 2 and the bounding box at word
            // 4, the reverse of the call's argument order.
            m_device.Arc(kind, RectBRTL(p, 4), PointYX(p, 2), PointYX(p, 0));
            return true;
        }
        case META_SETPIXEL:
            // The colour takes the first two words, so the point starts at word 2.
            m_device.SetPixel(PointYX(p, 2), ColorRef(p.U32(0)));
            return true;
        case META_PATBLT:
            // The raster operation takes words 0 and 1, followed by height, width, y and x.
            m_device.PatBlt(QRectF(p.S16(10), p.S16(8), p.S16(6), p.S16(4)), p.U32(0));
            return true;
        default:
            return false;
    }
}

// The record holds y and x, the character count, the options, an optional rectangle, the string
// padded to an even length, and then one advance per character.
void TWmfPlayer::ExtTextOut(const TByteView& p) {
    const QPointF reference = PointYX(p, 0);
    const std::size_t count = p.U16(4);
    const std::uint32_t options = p.U16(6);
    QRectF rect;
    std::size_t offset = 8;
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
        // This rectangle is stored as left, top, right, bottom, unlike the other rectangles in
        // this file.
        rect = QRectF(QPointF(p.S16(8), p.S16(10)), QPointF(p.S16(12), p.S16(14)));
        offset = 16;
    }
    const QString text = AnsiText(p, offset, count);
    offset += (count + 1) & ~std::size_t{1};
    std::vector<double> dx;
    // Advances are used only when the whole array is present; otherwise CharacterOffsets falls
    // back to the font's own advances.
    if (p.Has(offset, count * 2)) {
        for (std::size_t i = 0; i < count; ++i) {
            dx.push_back(p.S16(offset + i * 2));
        }
    }
    m_device.TextOut(reference, text, dx, options, rect);
}

// The DIB blits: (DIB)BitBlt has one extent for both rectangles, StretchBlt two. Without
// a bitmap the record holds one more word and the blit is a pattern fill.
void TWmfPlayer::Blit(const TByteView& p, std::size_t destWord, bool stretch) {
    const std::size_t sourceWords = stretch ? 4 : 2;
    // For DIBBITBLT (destWord 6), a record of at most 18 bytes has no bitmap. With a bitmap, d is
    // 12: x is at byte 14, y at 12, width at 10 and height at 8, and the packed DIB starts at byte
    // 16. Without one, the extra word shifts d to 14.
    const std::size_t withoutBitmap = (destWord + 3) * 2;
    const bool bitmap = p.Size() > withoutBitmap;
    const std::size_t d = (bitmap ? destWord : destWord + 1) * 2;
    const QRectF dest(p.S16(d + 2), p.S16(d), p.S16(d - 2), p.S16(d - 4));
    const std::uint32_t rop = p.U32(0);
    if (!bitmap) {
        m_device.PatBlt(dest, rop);
        return;
    }
    const TMetafileDib dib = DecodePackedDib(p.Sub(d + 4, p.Size() - d - 4), DIB_RGB_COLORS);
    // For BitBlt the source x is at byte 6 and y at byte 4, and its extent is the destination's.
    // For StretchBlt x is at byte 10 and y at 8, with width and height at bytes 6 and 4. Source
    // rows here count from the top.
    const std::size_t s = 4 + sourceWords * 2;
    const QRectF source(p.S16(s - 2), p.S16(s - 4), stretch ? p.S16(6) : dest.width(),
                        stretch ? p.S16(4) : dest.height());
    m_device.StretchBlt(
        dest, dib.Image,
        DibSourceRect(dib, source.x(), source.y(), source.width(), source.height(), false), rop);
}

bool TWmfPlayer::PlayTextOrBitmap(std::uint32_t function, const TByteView& p) {
    switch (function) {
        case META_TEXTOUT: {
            const std::size_t count = p.U16(0);
            // The string is padded to an even length, so 5 characters put the point at byte 8,
            // that is word 4.
            const std::size_t after = 2 + ((count + 1) & ~std::size_t{1});
            m_device.TextOut(PointYX(p, after / 2), AnsiText(p, 2, count), {}, 0, QRectF());
            return true;
        }
        case META_EXTTEXTOUT:
            ExtTextOut(p);
            return true;
        case META_DIBBITBLT:
            Blit(p, 6, false);
            return true;
        case META_DIBSTRETCHBLT:
            Blit(p, 8, true);
            return true;
        case META_STRETCHDIB: {
            // Raster operation at bytes 0-3, usage at 4, source height, width, y and x at 6 to 12,
            // destination height, width, y and x at 14 to 20, and the DIB from byte 22. Source
            // rows count from the bottom of a bottom-up DIB.
            const TMetafileDib dib = DecodePackedDib(p.Sub(22, p.Size() - 22), p.U16(4));
            const QRectF dest(p.S16(20), p.S16(18), p.S16(16), p.S16(14));
            m_device.StretchBlt(dest, dib.Image,
                                DibSourceRect(dib, p.S16(12), p.S16(10), p.S16(8), p.S16(6), true),
                                p.U32(0));
            return true;
        }
        case META_SETDIBTODEV: {
            // Usage is at byte 0, the source y and x at 6 and 8, the destination height, width, y
            // and x at 10 to 16, and the DIB from byte 18. The source takes the destination's
            // extent, and a fixed raster operation is always used.
            const TMetafileDib dib = DecodePackedDib(p.Sub(18, p.Size() - 18), p.U16(0));
            const QRectF dest(p.S16(16), p.S16(14), p.S16(12), p.S16(10));
            m_device.StretchBlt(
                dest, dib.Image,
                DibSourceRect(dib, p.S16(8), p.S16(6), dest.width(), dest.height(), true),
                0x00CC0020);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

void PlayWmf(const TByteView& file, const TMetafileHeader& header, TGdiDevice& device) {
    TWmfPlayer player(device, header.ObjectCount);
    ForEachWmfRecord(file, header.RecordsStart, [&](std::uint32_t function, const TByteView& p) {
        // Each record is reported to the device before it is played, including records the player
        // ignores.
        device.RecordPlayed();
        player.Play(function, p);
    });
}

}  // namespace pixmoor::gdi
