// Text output of the device context.
#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>

#include "qtgraphics/metafile/FontChoice.h"
#include "qtgraphics/metafile/FontSupport.h"
#include "qtgraphics/metafile/GdiDevice.h"

namespace pixmoor::gdi {

namespace {

// Text this tall is no longer text a picture shows; bigger sizes only cost time.
constexpr double MaxFontPixels = 4096;
constexpr double DefaultFontPixels = 16;

// Builds the Qt font for a logical font at the current scale, with yScale turning the height into
// pixels and xScale the width. For example, Height -12 at yScale 2 gives a 24-pixel font, and
// Height 0 gives DefaultFontPixels.
QFont MakeFont(const TLogFont& logFont, double yScale, double xScale) {
    QFont font = ChooseFont(logFont.FaceName, logFont.Weight);
    font.setUnderline(logFont.Underline);
    font.setStrikeOut(logFont.StrikeOut);
    double pixels = std::abs(logFont.Height) * yScale;
    // Sizes that come out below one pixel, including a zero height, fall back to the default, and
    // the rest are capped at MaxFontPixels.
    pixels = pixels < 1 ? DefaultFontPixels : std::min(pixels, MaxFontPixels);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    if (logFont.Height > 0) {
        // A positive height is the whole cell; the font's size is its em square.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0) {
            // The em size is scaled by pixels / cell so that the font's cell matches the asked
            // height. For example, 24 pixels with a cell of 30 becomes 24 * 24 / 30 = 19.2,
            // rounded to 19.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * pixels / cell))));
        }
    }
    if (logFont.Width != 0) {
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0) {
            // The stretch is the percentage that brings the average character width to the asked
            // width. For example, Width 5 at xScale 2 with an average of 8 pixels gives 100 * 10 /
            // 8 = 125.
            const double stretch = 100 * std::abs(logFont.Width) * xScale / average;
            font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), 1, 4000));
        }
    }
    return font;
}

// The pen position of every character, from the given advances or the font's own.
std::vector<double> CharacterOffsets(const QString& text, const std::vector<double>& dx, bool pairs,
                                     double xScale, const QFontMetricsF& metrics) {
    // Holds one more entry than the text has UTF-16 units, so offsets[i] is where unit i starts
    // and the last entry is the whole string's width.
    std::vector<double> offsets(static_cast<std::size_t>(text.size()) + 1, 0);
    // With pairs, dx holds an x and a y advance for each character, so only every second value is
    // read.
    const std::size_t step = pairs ? 2 : 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Advances missing from dx fall back to the font's own advance for that unit. For example,
        // dx {10, 12} at xScale 2 for "abc" gives 0, 20, 44 and then 44 plus the advance of 'c'.
        const double advance = index * step < dx.size() ? dx[index * step] * xScale
                                                        : metrics.horizontalAdvance(text.at(i));
        offsets[index + 1] = offsets[index] + advance;
    }
    return offsets;
}

// Returns the horizontal shift from the reference point to the start of the string: right
// alignment ends the string at the reference and centre alignment straddles it.
double AlignX(std::uint32_t align, double width) {
    switch (align & TA_HORIZONTAL_MASK) {
        case TA_RIGHT:
            return -width;
        case TA_CENTER:
            return -width / 2;
        default:
            return 0;
    }
}

// Returns where the baseline lies below the reference. Top alignment, the default, moves it down
// by the ascent, and bottom alignment lifts it by the descent.
double AlignY(std::uint32_t align, const QFontMetricsF& metrics) {
    switch (align & TA_VERTICAL_MASK) {
        case TA_BASELINE:
            return 0;
        case TA_BOTTOM:
            return -metrics.descent();
        default:
            return metrics.ascent();
    }
}

}  // namespace

void TGdiDevice::TextOut(QPointF reference, const QString& text, const std::vector<double>& dx,
                         std::uint32_t options, const QRectF& rect) {
    const QTransform transform = Transform();
    const QPolygonF box = transform.map(QPolygonF(rect.normalized()));
    // The opaque box is filled before the early return below, so ETO_OPAQUE still paints its
    // rectangle when there is no text to draw.
    if ((options & ETO_OPAQUE) && !rect.isEmpty()) {
        FillDeviceRect(box, QBrush(ToQColor(m_state.BkColor)),
                       QPainter::CompositionMode_SourceOver);
    }
    // Glyph-index strings, and strings drawn when EnsureFontSupport fails, draw nothing beyond the
    // opaque box.
    if (text.isEmpty() || (options & ETO_GLYPH_INDEX) || !EnsureFontSupport()) {
        return;
    }
    const bool updatePosition = (m_state.TextAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the given reference is ignored and the string starts at the current
    // position.
    if (updatePosition) {
        reference = m_state.Position;
    }
    // The mapped unit vectors give the scale of each axis in device pixels, and the x axis's angle
    // gives the page's rotation.
    const QLineF xAxis(transform.map(QPointF(0, 0)), transform.map(QPointF(1, 0)));
    const QLineF yAxis(transform.map(QPointF(0, 0)), transform.map(QPointF(0, 1)));
    const QFont font = MakeFont(m_state.Font, yAxis.length(), xAxis.length());
    const QFontMetricsF metrics(font);
    const std::vector<double> offsets =
        CharacterOffsets(text, dx, (options & ETO_PDY) != 0, xAxis.length(), metrics);
    const double width = offsets.back();
    const double x = AlignX(m_state.TextAlign, width);
    const double y = AlignY(m_state.TextAlign, metrics);
    QTransform frame;
    frame.translate(transform.map(reference).x(), transform.map(reference).y());
    // Escapement counts tenths of a degree, so 900 adds 90 degrees to the rotation of the mapped x
    // axis.
    frame.rotate(-(xAxis.angle() + m_state.Font.Escapement / 10.0));
    // The string's device-space bounding box is handed to Spend before anything is painted.
    Spend(frame.mapRect(QRectF(x, y - metrics.ascent(), width, metrics.height())));

    ApplyClip();
    // The box is already in device coordinates, so the painter's transform is reset before it is
    // combined with the state's clip. m_clipApplied is cleared because the painter's clip now
    // differs from the state's clip alone.
    if ((options & ETO_CLIPPED) && !rect.isEmpty()) {
        m_painter.resetTransform();
        m_painter.setClipRegion(QRegion(box.toPolygon()),
                                m_state.Clip ? Qt::IntersectClip : Qt::ReplaceClip);
        m_clipApplied = false;
    }
    m_painter.setTransform(frame);
    // An opaque background mode fills the text cell, unless ETO_OPAQUE has already filled the box.
    if (m_state.OpaqueBackground && !(options & ETO_OPAQUE)) {
        m_painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()),
                           ToQColor(m_state.BkColor));
    }
    // The background is filled above, once for the whole string.
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(m_state.TextColor));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate after the first unit is skipped, and a high surrogate with a following
        // unit draws both units as one string.
        if (text.at(i).isLowSurrogate() && i > 0) {
            continue;
        }
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Each glyph is slanted about its own point on the baseline.
        QTransform glyph = frame;
        // offsets is indexed by UTF-16 unit, so a surrogate pair's second advance still moves the
        // next glyph along.
        glyph.translate(x + offsets[static_cast<std::size_t>(i)], y);
        if (m_state.Font.Italic) {
            glyph.shear(ItalicSlant, 0);
        }
        m_painter.setTransform(glyph);
        m_painter.drawText(QPointF(0, 0), text.mid(i, length));
    }
    if (updatePosition && xAxis.length() > 0) {
        // The width is converted back to logical units along x only. For example, a 40-pixel
        // string at x scale 2 moves the position 20 units.
        m_state.Position = reference + QPointF(width / xAxis.length(), 0);
    }
}

}  // namespace pixmoor::gdi
