/*
 * Builds the transform from logical units to device pixels. In isotropic and anisotropic modes the
 * scale is the viewport-to-window extent ratio. In the fixed metric and English modes it is the
 * unit's size in millimetres times the device resolution, negated on y. MM_TEXT and unknown modes
 * keep a scale of 1. The translation then places the window origin on the viewport origin.
 */
#include "qtgraphics/metafile/DcState.h"

#include <algorithm>
#include <cmath>

namespace pixmoor::gdi {

namespace {

// Millimetres per logical unit of the fixed map modes.
double MillimetresPerUnit(std::uint32_t mapMode) {
    switch (mapMode) {
        case MM_LOMETRIC:
            return 0.1;
        case MM_HIMETRIC:
            return 0.01;
        case MM_LOENGLISH:
            return 0.254;
        case MM_HIENGLISH:
            return 0.0254;
        case MM_TWIPS:
            // One twip is 1/1440 inch, and 25.4 mm make an inch.
            return 25.4 / 1440;
        default:
            return 0;
    }
}

double Ratio(double viewport, double window) {
    // A zero window extent gives a ratio of 1 instead of a division by zero.
    return window == 0 ? 1 : viewport / window;
}

}  // namespace

QTransform PageTransform(const TDcState& state, double pixelsPerMmX, double pixelsPerMmY) {
    double scaleX = 1;
    double scaleY = 1;
    if (state.MapMode == MM_ISOTROPIC || state.MapMode == MM_ANISOTROPIC) {
        scaleX = Ratio(state.ViewportExt.width(), state.WindowExt.width());
        scaleY = Ratio(state.ViewportExt.height(), state.WindowExt.height());
        if (state.MapMode == MM_ISOTROPIC) {
            // Isotropic mode uses the smaller magnitude on both axes and keeps each axis's sign.
            // For example, scales 2 and -0.5 become 0.5 and -0.5.
            const double common = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(common, scaleX);
            scaleY = std::copysign(common, scaleY);
        }
    } else if (const double perUnit = MillimetresPerUnit(state.MapMode); perUnit != 0) {
        // The fixed map modes count y upwards.
        scaleX = perUnit * pixelsPerMmX;
        scaleY = -perUnit * pixelsPerMmY;
    }
    // Maps x to scaleX * x + ViewportOrg.x - WindowOrg.x * scaleX. Example: with WindowOrg.x 100,
    // ViewportOrg.x 10 and scaleX 2, logical x 100 lands on pixel 10, and x 101 lands on 12.
    return QTransform(scaleX, 0, 0, scaleY, state.ViewportOrg.x() - state.WindowOrg.x() * scaleX,
                      state.ViewportOrg.y() - state.WindowOrg.y() * scaleY);
}

}  // namespace pixmoor::gdi
