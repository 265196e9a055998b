/*
 * Converts between TBitmap pixels and Qt's RGB32 images, and lets a QPainter draw onto a bitmap.
 * PaintOnto copies the clipped target area out with CopyToImage, lets the caller paint on that
 * copy, and writes it back with CopyFromImage. CopyFromImage maps colours through the bitmap's
 * layout and palette. Every area is first bounded to the bitmap by ClipToBitmap.
 */
#include "qtgraphics/ImageBridge.h"

#include <algorithm>

#include "platform/PixelAccess.h"

namespace pixmoor {

namespace {

QRgb ToRgb(TColor color) {
    // qRgb sets alpha to 255, so every image built from a bitmap is opaque.
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

TColor ToColor(QRgb rgb) {
    // The alpha channel is dropped because TColor carries only red, green and blue.
    return RGB(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
               static_cast<std::uint8_t>(qBlue(rgb)));
}

}  // namespace

TRect ClipToBitmap(const TBitmap& bitmap, const TRect& rect) {
    // For example, rect (-5, 2, 30, 40) on a 20 by 10 bitmap gives (0, 2, 20, 10).
    return {std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, bitmap.Width()),
            std::min(rect.Bottom, bitmap.Height())};
}

QImage CopyToImage(const TBitmap& bitmap, const TRect& area) {
    const TRect clipped = ClipToBitmap(bitmap, area);
    if (clipped.IsEmpty()) {
        return {};
    }
    QImage image(clipped.Width(), clipped.Height(), QImage::Format_RGB32);
    const TPixelLayout layout = bitmap.Layout();
    const TPalette palette = bitmap.Palette();
    for (int y = 0; y < image.height(); ++y) {
        // Rows are read through the bitmap's own scan lines, and each pixel is decoded by
        // ReadColor using the layout and palette.
        const std::uint8_t* row = bitmap.ScanLine(clipped.Top + y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = ToRgb(ReadColor(row, clipped.Left + x, layout, palette));
        }
    }
    return image;
}

QImage CopyToImage(const TBitmap& bitmap) {
    return CopyToImage(bitmap, Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

void CopyFromImage(const QImage& image, TBitmap& bitmap, TPoint origin) {
    // Converting first lets any image format be read as rows of 32-bit QRgb values.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const TRect area =
        ClipToBitmap(bitmap, Bounds(origin.X, origin.Y, source.width(), source.height()));
    const TPixelLayout layout = bitmap.Layout();
    const TPalette palette = bitmap.Palette();
    // One cache serves the whole copy, so repeated colours are matched against the palette without
    // starting over.
    NearestIndexCache nearest(palette);
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        // Image coordinates are bitmap coordinates minus origin. With origin (-3, 4), bitmap row 4
        // reads image row 0, and bitmap column 0 reads image column 3.
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y - origin.Y));
        for (int x = area.Left; x < area.Right; ++x) {
            StoreColor(row, x, layout, ToColor(line[x - origin.X]), nearest);
        }
    }
    // Modify follows the direct scan-line writes so the bitmap registers the change.
    bitmap.Modify();
}

void PaintOnto(TBitmap& bitmap, const TRect& rect,
               const std::function<void(QPainter& painter, const QRectF& place)>& paint) {
    const TRect area = ClipToBitmap(bitmap, rect);
    // An empty rect is refused even when clipping leaves some area, since there would be nothing
    // to stretch over.
    if (rect.IsEmpty() || area.IsEmpty()) {
        return;
    }
    QImage image = CopyToImage(bitmap, area);
    {
        QPainter painter(&image);
        // The place is rect relative to the copy. With rect (-10, 5, 30, 25) and area (0, 5, 30,
        // 25), place is (-10, 0, 40, 20): the picture is stretched over the whole rect, and the
        // part outside the copy is cut off.
        paint(painter,
              QRectF(rect.Left - area.Left, rect.Top - area.Top, rect.Width(), rect.Height()));
    }
    CopyFromImage(image, bitmap, {area.Left, area.Top});
}

}  // namespace pixmoor
