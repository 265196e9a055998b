/*
 * Plays EMF records onto a TGdiDevice. PlayEmf makes one player per file, with an object table
 * sized from the header, and feeds it every record in file order. Play offers each record to the
 * handler groups in turn until one claims it. Mapping and state records change the device's
 * current TDcState. Object records fill the table by index, and selecting one copies it into the
 * device. Path, shape and drawing records call the device. Later records therefore draw with
 * whatever state the earlier ones left.
 */
#include "qtgraphics/metafile/EmfPlayer.h"

#include <cmath>

#include "qtgraphics/metafile/EmfRecords.h"
#include "qtgraphics/metafile/MetafileDib.h"
#include "qtgraphics/metafile/MetafilePlayers.h"
#include "qtgraphics/metafile/MetafileRecords.h"

namespace pixmoor::gdi {

namespace {

// Any value other than these selects the opposite setting: transparent background, alternate fill,
// counter-clockwise arcs.
constexpr std::uint32_t OPAQUE = 2;
constexpr std::uint32_t WINDING = 2;
constexpr std::uint32_t AD_CLOCKWISE = 2;
// When this bit is set the index names a stock object, and the remaining bits pick which one.
constexpr std::uint32_t StockObjectFlag = 0x80000000;
// A font record's face name starts at byte 40 and holds up to 32 UTF-16 characters.
constexpr std::size_t FaceNameOffset = 40;
constexpr std::size_t FaceNameChars = 32;

// Modes of ModifyWorldTransform. Any other mode leaves the world transform unchanged.
enum : std::uint32_t { MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4 };

QSizeF SizeAt(const TByteView& r, std::size_t offset) {
    return QSizeF(r.S32(offset), r.S32(offset + 4));
}

// The transform a record holds; none when one of its numbers is not finite.
std::optional<QTransform> TransformAt(const TByteView& r, std::size_t offset) {
    // Six floats in QTransform's m11, m12, m21, m22, dx, dy order. A single NaN or infinity
    // rejects the whole transform, so the caller can fall back.
    float values[6];
    for (std::size_t i = 0; i < 6; ++i) {
        values[i] = r.F32(offset + i * 4);
        if (!std::isfinite(values[i])) {
            return std::nullopt;
        }
    }
    return QTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
}

double Ratio(std::int32_t numerator, std::int32_t denominator) {
    // A zero denominator gives 1, which leaves an extent unchanged. Example: 3 / 2 scales a width
    // of 100 to 150.
    return denominator == 0 ? 1 : static_cast<double>(numerator) / denominator;
}

// The stock objects that records may select without creating them.
std::optional<TGdiObject> StockObject(std::uint32_t index) {
    // The flag is stripped before the switch. Indexes 0 and 18 give a white brush, 1 to 3 grey
    // brushes, 4 a black brush, 5 a null brush, 6 a white pen, 7 and 19 a black pen, and 8 a null
    // pen. Indexes 10 to 17, except 15, give the default font. All others give none.
    switch (index & ~StockObjectFlag) {
        case 0:
        case 18:
            return TLogBrush{BS_SOLID, clWhite, 0, {}};
        case 1:
            return TLogBrush{BS_SOLID, RGB(0xC0, 0xC0, 0xC0), 0, {}};
        case 2:
            return TLogBrush{BS_SOLID, RGB(0x80, 0x80, 0x80), 0, {}};
        case 3:
            return TLogBrush{BS_SOLID, RGB(0x40, 0x40, 0x40), 0, {}};
        case 4:
            return TLogBrush{BS_SOLID, clBlack, 0, {}};
        case 5:
            return TLogBrush{BS_NULL, clBlack, 0, {}};
        case 6:
            return TLogPen{PS_SOLID, 0, clWhite};
        case 7:
        case 19:
            return TLogPen{PS_SOLID, 0, clBlack};
        case 8:
            return TLogPen{PS_NULL, 0, clBlack};
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
            return TLogFont{};
        default:
            return std::nullopt;
    }
}

// Reads the font from fixed offsets. The face name stops at the first zero, after 32 characters,
// or at the end of the record, so a short record gives a shorter name instead of failing.
TLogFont ReadFont(const TByteView& r) {
    TLogFont font;
    font.Height = r.S32(12);
    font.Width = r.S32(16);
    font.Escapement = r.S32(20);
    font.Weight = r.S32(28);
    font.Italic = r.U8(32) != 0;
    font.Underline = r.U8(33) != 0;
    font.StrikeOut = r.U8(34) != 0;
    font.CharSet = r.U8(35);
    for (std::size_t i = 0; i < FaceNameChars && r.Has(FaceNameOffset + i * 2, 2); ++i) {
        const char16_t c = r.U16(FaceNameOffset + i * 2);
        if (c == 0) {
            break;
        }
        font.FaceName.append(QChar(c));
    }
    return font;
}

TLogPen ReadExtPen(const TByteView& r) {
    const std::uint32_t style = r.U32(28);
    const std::uint32_t brushStyle = r.U32(36);
    TLogPen pen;
    // A null brush style turns the pen into PS_NULL, whatever style the record gives.
    pen.Style = brushStyle == BS_NULL ? PS_NULL : style;
    // Cosmetic pens are one pixel wide whatever their width says.
    pen.Width = (style & PS_GEOMETRIC) ? static_cast<double>(r.U32(32)) : 0;
    pen.Color = ColorRef(r.U32(40));
    return pen;
}

TGdiObject ReadPatternBrush(const TByteView& r) {
    const std::uint32_t usage = r.U32(12);
    const std::uint32_t infoOffset = r.U32(16);
    const std::uint32_t infoSize = r.U32(20);
    const std::uint32_t bitsOffset = r.U32(24);
    const std::uint32_t bitsSize = r.U32(28);
    const TMetafileDib dib =
        DecodeDib(r.Sub(infoOffset, infoSize), r.Sub(bitsOffset, bitsSize), usage);
    if (dib.Image.isNull()) {
        // When the DIB gives no image, a solid black brush still fills the index, so later selects
        // and deletes find an object there.
        return TLogBrush{BS_SOLID, clBlack, 0, {}};
    }
    return TLogBrush{BS_PATTERN, clBlack, 0, dib.Image};
}

}  // namespace

void TEmfPlayer::Play(std::uint32_t type, const TByteView& r) {
    // Each group returns true once it has handled the type, so the groups after it are not tried.
    // The last group's result is ignored, which means an unknown record type is skipped.
    if (!PlayMapping(type, r) && !PlayState(type, r) && !PlayObject(type, r) &&
        !PlayPath(type, r) && !PlayShape(type, r) && !PlayPoly(type, r)) {
        PlayTextOrBitmap(type, r);
    }
}

bool TEmfPlayer::PlayMapping(std::uint32_t type, const TByteView& r) {
    TDcState& state = m_device.State();
    switch (type) {
        case EMR_SETMAPMODE:
            // A map mode outside MM_TEXT to MM_ANISOTROPIC falls back to MM_TEXT.
            state.MapMode = r.U32(8) >= MM_TEXT && r.U32(8) <= MM_ANISOTROPIC ? r.U32(8) : MM_TEXT;
            return true;
        case EMR_SETWINDOWEXTEX:
            state.WindowExt = SizeAt(r, 8);
            return true;
        case EMR_SETWINDOWORGEX:
            state.WindowOrg = PointAt(r, 8);
            return true;
        case EMR_SETVIEWPORTEXTEX:
            state.ViewportExt = SizeAt(r, 8);
            return true;
        case EMR_SETVIEWPORTORGEX:
            state.ViewportOrg = PointAt(r, 8);
            return true;
        case EMR_SCALEVIEWPORTEXTEX:
        case EMR_SCALEWINDOWEXTEX: {
            // Multiplies the current extent: the x ratio is read from 8 and 12, the y ratio from
            // 16 and 20.
            QSizeF& extent = type == EMR_SCALEWINDOWEXTEX ? state.WindowExt : state.ViewportExt;
            extent = QSizeF(extent.width() * Ratio(r.S32(8), r.S32(12)),
                            extent.height() * Ratio(r.S32(16), r.S32(20)));
            return true;
        }
        case EMR_SETWORLDTRANSFORM:
            // A non-finite transform leaves the world transform as it was.
            state.World = TransformAt(r, 8).value_or(state.World);
            return true;
        case EMR_MODIFYWORLDTRANSFORM: {
            // For a non-finite change the identity is used. Left and right multiplies then leave
            // World unchanged, and MWT_SET resets it to identity.
            const QTransform change = TransformAt(r, 8).value_or(QTransform());
            const std::uint32_t mode = r.U32(32);
            state.World = mode == MWT_IDENTITY        ? QTransform()
                          : mode == MWT_LEFTMULTIPLY  ? change * state.World
                          : mode == MWT_RIGHTMULTIPLY ? state.World * change
                          : mode == MWT_SET           ? change
                                                      : state.World;
            return true;
        }
        default:
            return false;
    }
}

bool TEmfPlayer::PlayState(std::uint32_t type, const TByteView& r) {
    TDcState& state = m_device.State();
    switch (type) {
        case EMR_SAVEDC:
            m_device.SaveDC();
            return true;
        case EMR_RESTOREDC:
            m_device.RestoreDC(r.S32(8));
            return true;
        case EMR_SETBKMODE:
            state.OpaqueBackground = r.U32(8) == OPAQUE;
            return true;
        case EMR_SETPOLYFILLMODE:
            state.WindingFill = r.U32(8) == WINDING;
            return true;
        case EMR_SETTEXTALIGN:
            state.TextAlign = r.U32(8);
            return true;
        case EMR_SETTEXTCOLOR:
            state.TextColor = ColorRef(r.U32(8));
            return true;
        case EMR_SETBKCOLOR:
            state.BkColor = ColorRef(r.U32(8));
            return true;
        case EMR_SETARCDIRECTION:
            state.ClockwiseArcs = r.U32(8) == AD_CLOCKWISE;
            return true;
        case EMR_INTERSECTCLIPRECT:
            m_device.IntersectClipRect(QRectF(PointAt(r, 8), PointAt(r, 16)));
            return true;
        case EMR_EXCLUDECLIPRECT:
            m_device.ExcludeClipRect(QRectF(PointAt(r, 8), PointAt(r, 16)));
            return true;
        case EMR_EXTSELECTCLIPRGN:
            SelectClipRegion(r);
            return true;
        default:
            return false;
    }
}

// A stock index never looks in the table. An unknown stock index or an empty table slot selects
// nothing and leaves the device as it was.
void TEmfPlayer::SelectObject(std::uint32_t index) {
    if (index & StockObjectFlag) {
        if (const std::optional<TGdiObject> stock = StockObject(index)) {
            m_device.Select(*stock);
        }
    } else if (const TGdiObject* object = m_objects.Find(index)) {
        m_device.Select(*object);
    }
}

bool TEmfPlayer::PlayObject(std::uint32_t type, const TByteView& r) {
    switch (type) {
        case EMR_SELECTOBJECT:
            SelectObject(r.U32(8));
            return true;
        case EMR_DELETEOBJECT:
            // Stock objects are never stored in the table, so deleting one is ignored.
            if (!(r.U32(8) & StockObjectFlag)) {
                m_objects.Remove(r.U32(8));
            }
            return true;
        case EMR_CREATEPEN:
            // The pen style is at 12, its width at 16 and its colour at 24. The 32-bit value at 20
            // is not read.
            m_objects.Put(r.U32(8),
                          TLogPen{r.U32(12), static_cast<double>(r.S32(16)), ColorRef(r.U32(24))});
            return true;
        case EMR_EXTCREATEPEN:
            m_objects.Put(r.U32(8), ReadExtPen(r));
            return true;
        case EMR_CREATEBRUSHINDIRECT:
            // Brush style at 12, colour at 16 and hatch at 20. A brush made this way has no
            // pattern image.
            m_objects.Put(r.U32(8), TLogBrush{r.U32(12), ColorRef(r.U32(16)), r.U32(20), {}});
            return true;
        case EMR_CREATEDIBPATTERNBRUSHPT:
        case EMR_CREATEMONOBRUSH:
            m_objects.Put(r.U32(8), ReadPatternBrush(r));
            return true;
        case EMR_EXTCREATEFONTINDIRECTW:
            m_objects.Put(r.U32(8), ReadFont(r));
            return true;
        case EMR_CREATEPALETTE:
        case EMR_CREATECOLORSPACE:
        case EMR_CREATECOLORSPACEW:
            // Palettes and colour spaces only hold a placeholder, which keeps their index taken in
            // the table.
            m_objects.Put(r.U32(8), TOtherObject{});
            return true;
        default:
            return false;
    }
}

bool TEmfPlayer::PlayPath(std::uint32_t type, const TByteView& r) {
    switch (type) {
        case EMR_BEGINPATH:
            m_device.BeginPath();
            return true;
        case EMR_ENDPATH:
            m_device.EndPath();
            return true;
        case EMR_ABORTPATH:
            m_device.AbortPath();
            return true;
        case EMR_CLOSEFIGURE:
            m_device.CloseFigure();
            return true;
        case EMR_FILLPATH:
            m_device.FillPath();
            return true;
        case EMR_STROKEPATH:
            m_device.StrokePath();
            return true;
        case EMR_STROKEANDFILLPATH:
            m_device.StrokeAndFillPath();
            return true;
        case EMR_SELECTCLIPPATH:
            m_device.SelectClipPath(r.U32(8));
            return true;
        default:
            return false;
    }
}

void PlayEmf(const TByteView& file, const TMetafileHeader& header, TGdiDevice& device) {
    // The header's object count sizes the table of created objects.
    TEmfPlayer player(device, header.ObjectCount);
    ForEachEmfRecord(file, header.RecordsStart, [&](std::uint32_t type, const TByteView& r) {
        // The device is told about each record before the record is played.
        device.RecordPlayed();
        player.Play(type, r);
    });
}

}  // namespace pixmoor::gdi
