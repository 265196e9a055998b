#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <optional>

#include "qtgraphics/metafile/GdiObjects.h"

namespace pixmoor::gdi {

enum TMapMode : std::uint32_t {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8
};

// Text alignment flags.
inline constexpr std::uint32_t TA_UPDATECP = 1;
inline constexpr std::uint32_t TA_RIGHT = 2;
inline constexpr std::uint32_t TA_CENTER = 6;
inline constexpr std::uint32_t TA_HORIZONTAL_MASK = 6;
inline constexpr std::uint32_t TA_BOTTOM = 8;
inline constexpr std::uint32_t TA_BASELINE = 24;
inline constexpr std::uint32_t TA_VERTICAL_MASK = 24;

// Everything a device context remembers between records; SaveDC pushes a copy.
struct TDcState {
    std::uint32_t MapMode = MM_TEXT;
    QPointF WindowOrg;
    QSizeF WindowExt{1, 1};
    QPointF ViewportOrg;
    QSizeF ViewportExt{1, 1};
    QTransform World;

    TLogPen Pen;
    TLogBrush Brush;
    TLogFont Font;

    TColor TextColor = clBlack;
    TColor BkColor = clWhite;
    bool OpaqueBackground = true;
    std::uint32_t TextAlign = 0;
    bool WindingFill = false;
    bool ClockwiseArcs = false;
    QPointF Position;  // logical units

    // In pixels of the image drawn on; none means everything may be painted.
    std::optional<QPainterPath> Clip;
};

// Logical units to the recording device's pixels through the map mode, window and
// viewport. pixelsPerMm is the recording device's resolution, for the metric and
// English map modes.
QTransform PageTransform(const TDcState& state, double pixelsPerMmX, double pixelsPerMmY);

}  // namespace pixmoor::gdi
