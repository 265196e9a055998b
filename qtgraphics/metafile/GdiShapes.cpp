// Lines, shapes and paths of the device context.
#include <cmath>
#include <numbers>

#include "qtgraphics/metafile/GdiDevice.h"

namespace pixmoor::gdi {

namespace {

// Builds an unclosed subpath through the points in order.
QPainterPath Open(const QPolygonF& points) {
    QPainterPath path;
    path.addPolygon(points);
    return path;
}

QPainterPath Closed(const QPolygonF& points) {
    QPainterPath path = Open(points);
    path.closeSubpath();
    return path;
}

// Cubic Bezier segments after a start point: each takes three points; a trailing
// incomplete segment is dropped.
void AddBeziers(QPainterPath& path, const QPolygonF& points, qsizetype first) {
    // From index 1, seven points make two segments (1–3 and 4–6). Six points make one segment, and
    // points 4 and 5 are dropped.
    for (qsizetype i = first; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
}

// The angle (Qt degrees, counter-clockwise) at which the ray from the box's centre
// through point meets the ellipse inscribed in the box.
double EllipseAngle(const QRectF& box, QPointF point) {
    const QPointF centre = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // Dividing by the radii turns the ellipse into a unit circle before the angle is taken. A zero
    // radius gives 0 on that axis.
    const double dx = rx == 0 ? 0 : (point.x() - centre.x()) / rx;
    const double dy = ry == 0 ? 0 : (point.y() - centre.y()) / ry;
    // y is negated because image y grows downward while Qt's angles turn counter-clockwise. For
    // box (0,0,200,100), the point (200,50) gives 0° and (100,0) gives 90°.
    return std::atan2(-dy, dx) * 180 / std::numbers::pi;
}

}  // namespace

// logical is mapped to image pixels once. While recording, the shape joins the path as figures of
// its own and is not drawn, and a following Extend starts a new figure instead of connecting to
// it.
void TGdiDevice::Emit(const QPainterPath& logical, bool fill, bool stroke) {
    const QPainterPath device = Transform().map(logical);
    if (m_recording) {
        m_path.addPath(device);
        m_figureOpen = false;
        return;
    }
    Paint(device, fill, stroke);
}

// Continues the current figure from the current position (LineTo, PolylineTo and the
// like); outside a path it is simply stroked.
void TGdiDevice::Extend(const QPainterPath& logical) {
    const QPainterPath device = Transform().map(logical);
    if (!m_recording) {
        Paint(device, false, true);
        return;
    }
    if (m_figureOpen) {
        // connectPath joins the end of the open figure to the new part's start with a line.
        // Successive LineTo calls therefore stay one figure that CloseFigure or a fill can close.
        m_path.connectPath(device);
    } else {
        m_path.addPath(device);
    }
    m_figureOpen = true;
}

// Only moves the position; in a path, the next LineTo starts a fresh figure.
void TGdiDevice::MoveTo(QPointF point) {
    m_state.Position = point;
    m_figureOpen = false;
}

void TGdiDevice::LineTo(QPointF point) {
    // Outside a path, each LineTo strokes its own segment with the current pen.
    Extend(Open(QPolygonF{m_state.Position, point}));
    m_state.Position = point;
}

void TGdiDevice::Polyline(const QPolygonF& points) {
    // Fewer than two points draw nothing; Polygon below keeps the same rule.
    if (points.size() >= 2) {
        Emit(Open(points), false, true);
    }
}

void TGdiDevice::PolylineTo(const QPolygonF& points) {
    if (points.isEmpty()) {
        return;
    }
    // The current position becomes the first vertex. From (0,0), the points (10,0) and (10,10)
    // stroke two segments and leave the position at (10,10).
    QPolygonF all{m_state.Position};
    all += points;
    Extend(Open(all));
    m_state.Position = points.back();
}

void TGdiDevice::PolyBezier(const QPolygonF& points) {
    // The first point starts the curve and each further three make a segment, so four points is
    // the minimum.
    if (points.size() < 4) {
        return;
    }
    QPainterPath path(points[0]);
    AddBeziers(path, points, 1);
    Emit(path, false, true);
}

void TGdiDevice::PolyBezierTo(const QPolygonF& points) {
    if (points.size() < 3) {
        return;
    }
    // Starting from the current position, three points make one segment. The position becomes the
    // end of the last whole segment, not that of a dropped trailing point.
    QPainterPath path(m_state.Position);
    AddBeziers(path, points, 0);
    Extend(path);
    m_state.Position = path.currentPosition();
}

void TGdiDevice::Polygon(const QPolygonF& points) {
    if (points.size() >= 2) {
        Emit(Closed(points), true, true);
    }
}

// Each polygon is closed as a subpath of its own. All of them fill together under the state's fill
// rule, so overlaps follow winding or alternate filling.
void TGdiDevice::PolyPolygon(const std::vector<QPolygonF>& polygons) {
    QPainterPath path;
    for (const QPolygonF& polygon : polygons) {
        path.addPath(Closed(polygon));
    }
    Emit(path, true, true);
}

void TGdiDevice::PolyPolyline(const std::vector<QPolygonF>& polylines) {
    QPainterPath path;
    for (const QPolygonF& polyline : polylines) {
        path.addPath(Open(polyline));
    }
    Emit(path, false, true);
}

void TGdiDevice::Rectangle(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect.normalized());
    Emit(path, true, true);
}

// GDI gives the corner ellipse's full width and height while Qt takes radii, so both are halved.
void TGdiDevice::RoundRect(const QRectF& rect, QSizeF corner) {
    QPainterPath path;
    path.addRoundedRect(rect.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    Emit(path, true, true);
}

void TGdiDevice::Ellipse(const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect.normalized());
    Emit(path, true, true);
}

QPainterPath TGdiDevice::ArcPath(TArcKind kind, const QRectF& box, QPointF start,
                                 QPointF end) const {
    const QRectF rect = box.normalized();
    const double from = EllipseAngle(rect, start);
    // Counter-clockwise example: from 0 to 90 sweeps 90, and 0 to -90 becomes 270. Clockwise, a
    // sweep of 90 becomes -270. Equal angles sweep a full 360 either way.
    double sweep = EllipseAngle(rect, end) - from;
    // Arcs run counter-clockwise from start to end unless the device says otherwise; equal
    // angles make a whole ellipse.
    if (m_state.ClockwiseArcs) {
        sweep = sweep >= 0 ? sweep - 360 : sweep;
    } else {
        sweep = sweep <= 0 ? sweep + 360 : sweep;
    }
    QPainterPath path;
    // A pie runs from the centre out to the arc and back to the centre.
    if (kind == TArcKind::akPie) {
        path.moveTo(rect.center());
        path.arcTo(rect, from, sweep);
        path.closeSubpath();
    } else if (kind == TArcKind::akArcTo) {
        // ArcTo first draws a line from the current position to the arc's start.
        path.moveTo(m_state.Position);
        path.arcTo(rect, from, sweep);
    } else {
        // arcMoveTo starts the figure on the arc itself, so no line leads in; a chord then closes
        // straight back to that start.
        path.arcMoveTo(rect, from);
        path.arcTo(rect, from, sweep);
        if (kind == TArcKind::akChord) {
            path.closeSubpath();
        }
    }
    return path;
}

void TGdiDevice::Arc(TArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    const QPainterPath path = ArcPath(kind, box, start, end);
    switch (kind) {
        case TArcKind::akArc:
            Emit(path, false, true);
            break;
        case TArcKind::akArcTo:
            Extend(path);
            // The path is still in logical units here, so its current position, the arc's end, is
            // a logical position.
            m_state.Position = path.currentPosition();
            break;
        default:
            Emit(path, true, true);
    }
}

void TGdiDevice::SetPixel(QPointF point, TColor color) {
    const QPointF device = Transform().map(point);
    // Fills the whole image pixel the mapped point lands in: (10.7, 3.2) fills the pixel at
    // (10,3). It ignores the pen, the background and any path being recorded.
    const QRectF pixel(std::floor(device.x()), std::floor(device.y()), 1, 1);
    FillDeviceRect(QPolygonF(pixel), QBrush(ToQColor(color)), QPainter::CompositionMode_SourceOver);
}

void TGdiDevice::BeginPath() {
    // Later shapes go into m_path in image pixels instead of being painted, and an unfinished
    // earlier path is discarded.
    m_recording = true;
    m_figureOpen = false;
    m_path = QPainterPath();
}

void TGdiDevice::EndPath() {
    // Stops recording but keeps the path for a following fill, stroke or clip.
    m_recording = false;
}

void TGdiDevice::AbortPath() {
    m_recording = false;
    m_path = QPainterPath();
}

void TGdiDevice::CloseFigure() {
    // Outside a path, this does nothing.
    if (m_recording) {
        m_path.closeSubpath();
        m_figureOpen = false;
    }
}

void TGdiDevice::FinishPath(bool fill, bool stroke) {
    // Paints whatever path exists even if EndPath was never called, then empties it, so a second
    // fill right after draws nothing.
    m_recording = false;
    if (fill) {
        // Filling closes every open figure.
        m_path.closeSubpath();
    }
    Paint(m_path, fill, stroke);
    m_path = QPainterPath();
}

void TGdiDevice::FillPath() {
    FinishPath(true, false);
}

void TGdiDevice::StrokePath() {
    FinishPath(false, true);
}

void TGdiDevice::StrokeAndFillPath() {
    FinishPath(true, true);
}

// The recorded path is already in image pixels, so it goes straight into CombineClip under the
// state's fill rule. It is then discarded, even when the mode is unknown.
void TGdiDevice::SelectClipPath(std::uint32_t mode) {
    m_recording = false;
    QPainterPath path = m_path;
    path.closeSubpath();
    path.setFillRule(m_state.WindingFill ? Qt::WindingFill : Qt::OddEvenFill);
    CombineClip(path, mode);
    m_path = QPainterPath();
}

}  // namespace pixmoor::gdi
