/*
 * Turns any graphic into a Qt ARGB32 image. The graphic is first copied into a 32-bit bitmap, and
 * its rows are copied byte for byte into the image. Then each pixel's spare byte is set as alpha.
 * Only a bitmap marked Transparent supplies a transparent colour; every other pixel ends up
 * opaque.
 */
#include "app/controls/GraphicImage.h"

#include <cstring>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pixmoor {

namespace {

// A bitmap is assigned and converted to 32 bits, and any other graphic is drawn onto a 32-bit
// bitmap of its size, so the caller can always copy four bytes per pixel.
TBitmap ThirtyTwoBitCopy(const TGraphic& graphic) {
    TBitmap copy;
    copy.SetPixelFormat(TPixelFormat::pf32bit);
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        copy.Assign(*bitmap);
        // Set again after Assign so that the copy is 32-bit whatever format the source bitmap had.
        copy.SetPixelFormat(TPixelFormat::pf32bit);
    } else {
        copy.SetSize(graphic.Width(), graphic.Height());
        copy.Canvas().Draw(0, 0, graphic);
    }
    return copy;
}

// The spare byte of a 32-bit bitmap pixel becomes the alpha: 0 for the transparent
// colour when there is one, opaque everywhere else.
void SetAlpha(QImage& image, std::optional<QRgb> transparent) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Forcing the top byte to 0xFF ignores whatever the bitmap left there and gives the
            // same form qRgb produces, so pure red compares as 0xFFFF0000 on both sides.
            const QRgb opaque = row[x] | 0xFF000000u;
            row[x] = opaque == transparent ? 0u : opaque;
        }
    }
}

}  // namespace

QImage GraphicImage(const TGraphic& graphic) {
    if (graphic.Empty()) {
        return {};
    }
    TBitmap pixels = ThirtyTwoBitCopy(graphic);
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_ARGB32);
    // Four bytes per pixel, as in the 32-bit copy: a width of 100 gives 400 bytes per row.
    const auto rowBytes = static_cast<std::size_t>(pixels.Width()) * 4;
    for (int y = 0; y < pixels.Height(); ++y) {
        std::memcpy(image.scanLine(y), pixels.ScanLine(y), rowBytes);
    }
    std::optional<QRgb> transparent;
    const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic);
    // The flag is read from the original graphic, not from the 32-bit copy.
    if (bitmap != nullptr && bitmap->Transparent()) {
        const TColor color = bitmap->TransparentColor();
        transparent = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    SetAlpha(image, transparent);
    return image;
}

}  // namespace pixmoor
