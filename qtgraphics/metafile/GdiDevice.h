#pragma once

#include <QPainter>
#include <QPolygonF>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "qtgraphics/metafile/DcState.h"

namespace pixmoor::gdi {

// Clip combination modes.
inline constexpr std::uint32_t RGN_AND = 1;
inline constexpr std::uint32_t RGN_OR = 2;
inline constexpr std::uint32_t RGN_XOR = 3;
inline constexpr std::uint32_t RGN_DIFF = 4;
inline constexpr std::uint32_t RGN_COPY = 5;

// Text output options.
inline constexpr std::uint32_t ETO_OPAQUE = 0x0002;
inline constexpr std::uint32_t ETO_CLIPPED = 0x0004;
inline constexpr std::uint32_t ETO_GLYPH_INDEX = 0x0010;
inline constexpr std::uint32_t ETO_PDY = 0x2000;

// How the recording device lies on the image drawn on.
struct TDeviceSetup {
    QTransform Outer;  // recording device pixels to image pixels
    double PixelsPerMmX = 96 / 25.4;
    double PixelsPerMmY = 96 / 25.4;
};

enum class TArcKind { akArc, akArcTo, akChord, akPie };

// Raised by the device once a file has asked for more work than its budget allows; the
// player stops there, and what was drawn before stays. Its message is the warning.
class EPlayBudgetSpent : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device context both players draw through: it keeps the state the records set,
// maps logical units to image pixels, and paints with QPainter the way the Windows
// graphics interface would. Coordinates are logical units unless a name says otherwise.
class TGdiDevice {
public:
    TGdiDevice(QPainter& painter, const TDeviceSetup& setup);

    TDcState& State() { return m_state; }
    // Counts one record against the budget of records, raising EPlayBudgetSpent past it.
    void RecordPlayed();
    // Logical units to image pixels: world, then page, then the recording device's place.
    QTransform Transform() const;

    void SaveDC();
    // Negative: that many states back; positive: the state saved as that number.
    void RestoreDC(int which);
    void Select(const TGdiObject& object);

    void IntersectClipRect(const QRectF& rect);
    void ExcludeClipRect(const QRectF& rect);
    // Rectangles in recording device pixels, as regions store them; none resets.
    void SelectClipRects(const std::vector<QRectF>& rects, std::uint32_t mode);

    void MoveTo(QPointF point);
    void LineTo(QPointF point);
    void Polyline(const QPolygonF& points);
    void PolylineTo(const QPolygonF& points);
    void PolyBezier(const QPolygonF& points);
    void PolyBezierTo(const QPolygonF& points);
    void Polygon(const QPolygonF& points);
    void PolyPolygon(const std::vector<QPolygonF>& polygons);
    void PolyPolyline(const std::vector<QPolygonF>& polylines);
    void Rectangle(const QRectF& rect);
    void RoundRect(const QRectF& rect, QSizeF corner);
    void Ellipse(const QRectF& rect);
    void Arc(TArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void SetPixel(QPointF point, TColor color);

    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void SelectClipPath(std::uint32_t mode);

    // dx holds the logical advance of each character (pairs with dy for ETO_PDY), or is
    // empty for the font's own advances.
    void TextOut(QPointF reference, const QString& text, const std::vector<double>& dx,
                 std::uint32_t options, const QRectF& rect);

    // dest may have negative extents, which mirror the picture.
    void StretchBlt(const QRectF& dest, const QImage& source, const QRectF& sourceRect,
                    std::uint32_t rop);
    void PatBlt(const QRectF& dest, std::uint32_t rop);

private:
    // Counts the part of the image that a drawing call covers (its bounding box, in image
    // pixels) against the budget of painted area, raising EPlayBudgetSpent past it.
    void Spend(const QRectF& covered);
    void Emit(const QPainterPath& logical, bool fill, bool stroke);
    void Extend(const QPainterPath& logical);
    void Paint(QPainterPath device, bool fill, bool stroke);
    void FinishPath(bool fill, bool stroke);
    void CombineClip(const QPainterPath& device, std::uint32_t mode);
    void ApplyClip();
    QPen MakePen() const;
    QBrush MakeBrush() const;
    double Scale() const;
    QPainterPath ArcPath(TArcKind kind, const QRectF& box, QPointF start, QPointF end) const;
    void FillDeviceRect(const QPolygonF& area, const QBrush& brush, QPainter::CompositionMode mode);

    QPainter& m_painter;
    TDeviceSetup m_setup;
    QRectF m_bounds;  // the whole image
    TDcState m_state;
    std::vector<TDcState> m_saved;

    bool m_recording = false;
    bool m_figureOpen = false;
    QPainterPath m_path;  // image pixels
    bool m_clipApplied = false;

    std::int64_t m_records = 0;
    double m_paintedArea = 0;
};

}  // namespace pixmoor::gdi
