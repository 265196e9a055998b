#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Graphic.h"

namespace pixmoor {

class TBitmap;

// How a block transfer combines source and destination pixels.
enum class TCopyMode { cmSrcCopy, cmSrcAnd, cmSrcPaint, cmSrcInvert };

struct TBrush {
    TColor Color = clWhite;
};

// Drawing on a bitmap. Every operation clips to the bitmap; stretching picks the nearest
// source pixel.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target) : m_target(target) {}

    TBitmap& Target() const { return m_target; }
    TRect ClipRect() const;

    TBrush Brush;
    TCopyMode CopyMode = TCopyMode::cmSrcCopy;

    // Draws a graphic at its natural size with its top left corner at (x, y).
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& rect, const TGraphic& graphic);

    // Stretches sourceRect of the source into destRect, combining by CopyMode. Between
    // two indexed bitmaps with the same palette the indices themselves are combined.
    void CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect);
    void FillRect(const TRect& rect);
    // Stretches the source like CopyRect with copying, except where the mask (a 1-bit
    // bitmap the size of the source) has a set bit: there the destination stays.
    void MaskedStretch(const TRect& destRect, const TBitmap& source, const TRect& sourceRect,
                       const TBitmap& mask);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Notifies the bitmap's observers that drawing changed it.
    void Changed();

private:
    TBitmap& m_target;
};

}  // namespace pixmoor
