#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace pixmoor {

// The bridge between our bitmaps and Qt's rasteriser. Icons and metafiles are drawn by
// QPainter into an image that starts as a copy of the destination, so whatever they do
// not paint comes back unchanged.

// An opaque RGB32 copy of the part of the bitmap inside area (clipped to the bitmap).
QImage CopyToImage(const TBitmap& bitmap, const TRect& area);
QImage CopyToImage(const TBitmap& bitmap);

// Writes the image back into the bitmap with its top left corner at origin, clipped to
// the bitmap, through the palette for indexed bitmaps.
void CopyFromImage(const QImage& image, TBitmap& bitmap, TPoint origin);

// The part of the rectangle that lies on the bitmap.
TRect ClipToBitmap(const TBitmap& bitmap, const TRect& rect);

// Paints a picture stretched over rect of the bitmap: paint gets a painter on a copy of
// the part of the bitmap that rect covers and the place of rect in that copy; the copy
// then goes back. Nothing happens for a rectangle off the bitmap.
void PaintOnto(TBitmap& bitmap, const TRect& rect,
               const std::function<void(QPainter& painter, const QRectF& place)>& paint);

}  // namespace pixmoor
