/*
 * Holds the device context's state, clipping, pens and brushes, and the two work budgets of a
 * metafile's playback. Logical coordinates reach image pixels through Transform (world, then page,
 * then outer). Clip regions live in the state as an optional path in image pixels; no path means
 * the whole image. Every clip change here clears m_clipApplied, and painting calls run ApplyClip
 * first to hand the path to QPainter. SaveDC and RestoreDC copy whole states on a bounded stack,
 * while Spend and RecordPlayed throw EPlayBudgetSpent once a budget is passed.
 */
#include "qtgraphics/metafile/GdiDevice.h"

#include <cmath>
#include <string>

#include "platform/Exceptions.h"
#include "platform/PlatformTexts.h"

namespace pixmoor::gdi {

namespace {

// SaveDC without RestoreDC would let a file grow the state stack without end.
constexpr std::size_t MaxSavedStates = 10000;
// What one drawing may ask of the player. Real metafiles stay far below both, but a file of
// a few kilobytes can repeat a full-picture fill thousands of times, and each such fill of
// a large picture costs QPainter tens of milliseconds: past either budget the player stops
// (a few seconds of work at most) and says so.
constexpr std::int64_t MaxRecords = std::int64_t{1} << 20;
// 2^33 is about 8.6 billion pixels, roughly 716 full fills of a 4000 by 3000 image.
constexpr double MaxPaintedArea = static_cast<double>(std::int64_t{1} << 33);
// The last hatch index; HatchStyle's table holds six entries, indexes 0 to 5.
constexpr std::uint32_t HS_DIAGCROSS = 5;

// Only the low four bits choose the dash pattern; the cap and join flags above them are read in
// MakePen. Style values from 6 up draw solid lines.
Qt::PenStyle PenStyle(std::uint32_t style) {
    switch (style & PS_STYLE_MASK) {
        case PS_DASH:
            return Qt::DashLine;
        case PS_DOT:
            return Qt::DotLine;
        case PS_DASHDOT:
            return Qt::DashDotLine;
        case PS_DASHDOTDOT:
            return Qt::DashDotDotLine;
        case PS_NULL:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchStyle(std::uint32_t hatch) {
    static constexpr Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,
                                                Qt::FDiagPattern, Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    // A hatch index above 5 falls back to entry 0, horizontal lines.
    return styles[hatch <= HS_DIAGCROSS ? hatch : 0];
}

}  // namespace

// m_bounds covers the whole paint device in pixels. It is the region that an unclipped state
// stands for, and it bounds what Spend counts.
TGdiDevice::TGdiDevice(QPainter& painter, const TDeviceSetup& setup)
    : m_painter(painter),
      m_setup(setup),
      m_bounds(0, 0, painter.device()->width(), painter.device()->height()) {
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
}

// QTransform composes left to right for points, so a point passes through World first and Outer
// last.
QTransform TGdiDevice::Transform() const {
    return m_state.World * PageTransform(m_state, m_setup.PixelsPerMmX, m_setup.PixelsPerMmY) *
           m_setup.Outer;
}

// The square root of the absolute determinant is the mean scale of the two axes: scaling x by 2
// and y by 8 gives 4. MakePen uses it to turn logical pen widths into pixels.
double TGdiDevice::Scale() const {
    return std::sqrt(std::abs(Transform().determinant()));
}

void TGdiDevice::SaveDC() {
    // The check runs before the push, so the stack holds at most 10000 states and the next SaveDC
    // throws instead.
    if (m_saved.size() >= MaxSavedStates) {
        throw EInvalidGraphic(std::string(texts::InvalidMetafile) + ": too many saved states");
    }
    m_saved.push_back(m_state);
}

void TGdiDevice::RestoreDC(int which) {
    const auto depth = static_cast<long long>(m_saved.size());
    // With three saved states: which=-1 gives keep=2, the newest, which is restored and dropped.
    // which=1 gives keep=0, the oldest, and empties the stack. which=0 or which=4 fall outside
    // 0..2 and are ignored.
    const long long keep = which < 0 ? depth + which : static_cast<long long>(which) - 1;
    if (keep < 0 || keep >= depth) {
        return;  // the graphics interface ignores a restore of a state it never saved
    }
    m_state = m_saved[static_cast<std::size_t>(keep)];
    m_saved.resize(static_cast<std::size_t>(keep));
    // The restored state may carry another clip, so the painter must be given it again.
    m_clipApplied = false;
}

// TOtherObject leaves the state as it is.
void TGdiDevice::Select(const TGdiObject& object) {
    if (const auto* pen = std::get_if<TLogPen>(&object)) {
        m_state.Pen = *pen;
    } else if (const auto* brush = std::get_if<TLogBrush>(&object)) {
        m_state.Brush = *brush;
    } else if (const auto* font = std::get_if<TLogFont>(&object)) {
        m_state.Font = *font;
    }
}

// device is in image pixels. With no clip yet, the current region is the whole image, so RGN_DIFF
// of a rectangle leaves the image minus that rectangle. An unknown mode returns early and changes
// nothing.
void TGdiDevice::CombineClip(const QPainterPath& device, std::uint32_t mode) {
    QPainterPath everything;
    everything.addRect(m_bounds);
    const QPainterPath current = m_state.Clip.value_or(everything);
    switch (mode) {
        case RGN_AND:
            m_state.Clip = current.intersected(device);
            break;
        case RGN_OR:
            m_state.Clip = current.united(device);
            break;
        case RGN_XOR:
            // Exclusive or, built as the union minus the intersection.
            m_state.Clip = current.united(device).subtracted(current.intersected(device));
            break;
        case RGN_DIFF:
            m_state.Clip = current.subtracted(device);
            break;
        case RGN_COPY:
            m_state.Clip = device;
            break;
        default:
            return;
    }
    m_clipApplied = false;
}

// rect is in logical units and is mapped through the full transform. Normalizing first lets
// reversed corners work.
void TGdiDevice::IntersectClipRect(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect.normalized());
    CombineClip(Transform().map(path), RGN_AND);
}

void TGdiDevice::ExcludeClipRect(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect.normalized());
    CombineClip(Transform().map(path), RGN_DIFF);
}

void TGdiDevice::SelectClipRects(const std::vector<QRectF>& rects, std::uint32_t mode) {
    // An empty list with RGN_COPY removes the clip, which means the whole image; with any other
    // mode it changes nothing.
    if (rects.empty()) {
        if (mode == RGN_COPY) {
            m_state.Clip.reset();
            m_clipApplied = false;
        }
        return;
    }
    // A region's rectangles never overlap, so one path holding them all is their union.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& rect : rects) {
        path.addRect(rect.normalized());
    }
    // Region rectangles are in recording device pixels, so only Outer maps them; world and page do
    // not apply.
    CombineClip(m_setup.Outer.map(path), mode);
}

void TGdiDevice::ApplyClip() {
    if (m_clipApplied) {
        return;
    }
    // The painter transform is reset so that the clip path, already in image pixels, is taken as
    // it is. Callers set any transform they draw with after this call.
    m_painter.resetTransform();
    if (m_state.Clip) {
        m_painter.setClipPath(*m_state.Clip);
    } else {
        m_painter.setClipping(false);
    }
    m_clipApplied = true;
}

QPen TGdiDevice::MakePen() const {
    const TLogPen& pen = m_state.Pen;
    const Qt::PenStyle style = PenStyle(pen.Style);
    if (style == Qt::NoPen) {
        return Qt::NoPen;
    }
    // The width follows the mapping; anything under one pixel, including width 0, draws one pixel
    // wide.
    const double width = pen.Width * Scale();
    QPen result(ToQColor(pen.Color), width < 1 ? 1 : width, style);
    // Flat is tested before square, and round is the default. Joins test miter before bevel and
    // otherwise round.
    result.setCapStyle((pen.Style & PS_ENDCAP_FLAT)     ? Qt::FlatCap
                       : (pen.Style & PS_ENDCAP_SQUARE) ? Qt::SquareCap
                                                        : Qt::RoundCap);
    result.setJoinStyle((pen.Style & PS_JOIN_MITER)   ? Qt::MiterJoin
                        : (pen.Style & PS_JOIN_BEVEL) ? Qt::BevelJoin
                                                      : Qt::RoundJoin);
    return result;
}

QBrush TGdiDevice::MakeBrush() const {
    const TLogBrush& brush = m_state.Brush;
    // A null brush, an unknown style, or a pattern brush without an image fills nothing.
    switch (brush.Style) {
        case BS_SOLID:
            return QBrush(ToQColor(brush.Color));
        case BS_HATCHED:
            return QBrush(ToQColor(brush.Color), HatchStyle(brush.Hatch));
        case BS_PATTERN:
            return brush.Pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(brush.Pattern);
        default:
            return Qt::NoBrush;
    }
}

void TGdiDevice::RecordPlayed() {
    // The count rises before the comparison, so record 1,048,577 throws and exactly 2^20 records
    // play.
    if (++m_records > MaxRecords) {
        throw EPlayBudgetSpent("Metafile drawing stopped after " + std::to_string(MaxRecords) +
                               " records; the rest of the file was not played");
    }
}

void TGdiDevice::Spend(const QRectF& covered) {
    // Only the part inside the image counts: a shape off the image costs nothing, and one 8000
    // pixels wide on a 4000 pixel image counts as 4000 wide.
    const QRectF painted = covered.normalized().intersected(m_bounds);
    m_paintedArea += painted.width() * painted.height();
    if (m_paintedArea > MaxPaintedArea) {
        throw EPlayBudgetSpent("Metafile drawing stopped after painting " +
                               std::to_string(static_cast<std::int64_t>(MaxPaintedArea)) +
                               " pixels; the rest of the file was not played");
    }
}

void TGdiDevice::Paint(QPainterPath device, bool fill, bool stroke) {
    // The area is spent before drawing, so the call that passes the budget draws nothing.
    Spend(device.boundingRect());
    ApplyClip();
    m_painter.resetTransform();
    device.setFillRule(m_state.WindingFill ? Qt::WindingFill : Qt::OddEvenFill);
    // Hatches and dashes show the background colour in their gaps in opaque mode.
    m_painter.setBackgroundMode(m_state.OpaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(ToQColor(m_state.BkColor));
    // The pen and brush are rebuilt from the current state on every call, so changes to a selected
    // object or to the mapping take effect at once.
    m_painter.setPen(stroke ? MakePen() : QPen(Qt::NoPen));
    m_painter.setBrush(fill ? MakeBrush() : QBrush(Qt::NoBrush));
    m_painter.drawPath(device);
}

// area is in image pixels and is drawn with no pen and an identity transform.
void TGdiDevice::FillDeviceRect(const QPolygonF& area, const QBrush& brush,
                                QPainter::CompositionMode mode) {
    Spend(area.boundingRect());
    ApplyClip();
    m_painter.resetTransform();
    m_painter.setCompositionMode(mode);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    m_painter.drawPolygon(area);
    // SourceOver is restored so that a raster operation does not carry over to later drawing.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace pixmoor::gdi
