#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphic.h"

namespace pixmoor::test {

// The graphic drawn at its natural size on a new white bitmap, as the wizard loads an
// icon or a metafile.
inline TBitmap DrawnOnWhite(const TGraphic& graphic) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(graphic.Width(), graphic.Height());
    bitmap.Canvas().Draw(0, 0, graphic);
    return bitmap;
}

inline int ColourDistance(TColor ours, QRgb theirs) {
    return std::max({std::abs(GetRValue(ours) - qRed(theirs)),
                     std::abs(GetGValue(ours) - qGreen(theirs)),
                     std::abs(GetBValue(ours) - qBlue(theirs))});
}

// How far a rendering agrees with a reference of the same size.
struct TAgreement {
    double Matching = 0;  // fraction of pixels within the tolerance
    double InkRatio = 0;  // our non-white pixels per non-white pixel of the reference
};

// Anti-aliasing and font rasterisation differ between renderers, so agreement is
// measured as the fraction of pixels within a colour tolerance (largest channel
// difference), together with how much of the picture is painted at all: a blank
// rendering of a mostly white picture matches many pixels but has almost no ink.
inline TAgreement Compare(const TBitmap& bitmap, const QImage& reference, int tolerance) {
    TAgreement agreement;
    if (bitmap.Width() != reference.width() || bitmap.Height() != reference.height() ||
        bitmap.Empty()) {
        return agreement;
    }
    long long matching = 0;
    long long ourInk = 0;
    long long theirInk = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor ours = bitmap.Pixel(x, y);
            const QRgb theirs = reference.pixel(x, y);
            matching += ColourDistance(ours, theirs) <= tolerance ? 1 : 0;
            ourInk += ColourDistance(ours, qRgb(255, 255, 255)) > tolerance ? 1 : 0;
            theirInk += ColourDistance(clWhite, theirs) > tolerance ? 1 : 0;
        }
    }
    agreement.Matching =
        static_cast<double>(matching) / (static_cast<double>(bitmap.Width()) * bitmap.Height());
    agreement.InkRatio = static_cast<double>(ourInk) / static_cast<double>(std::max(theirInk, 1LL));
    return agreement;
}

// A reference PNG flattened on white.
inline QImage ReferenceOnWhite(const std::string& path) {
    const QImage image(QString::fromStdString(path));
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            auto blend = [alpha](int channel) {
                return (channel * alpha + 255 * (255 - alpha)) / 255;
            };
            flat.setPixel(x, y,
                          qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel))));
        }
    }
    return flat;
}

}  // namespace pixmoor::test
