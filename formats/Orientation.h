#pragma once

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace pixmoor {

// How a photo's stored pixels are turned to show it upright, numbered as the EXIF
// orientation tag numbers them: 1 as stored, 2 mirrored left to right, 3 turned half
// round, 4 mirrored top to bottom, 5 mirrored along the main diagonal, 6 turned a quarter
// clockwise, 7 mirrored along the other diagonal, 8 turned a quarter anticlockwise.
inline constexpr int OrientationUpright = 1;
inline constexpr int OrientationMirrorLeftRight = 2;
inline constexpr int OrientationHalfTurn = 3;
inline constexpr int OrientationMirrorTopBottom = 4;
inline constexpr int OrientationQuarterClockwise = 6;
inline constexpr int OrientationQuarterAnticlockwise = 8;

// True for the eight orientations.
bool IsOrientation(int orientation);

// True when the upright picture's width is the stored one's height (orientations 5..8).
bool SwapsSides(int orientation);

// Where the upright picture's pixel (x, y) lies in the stored one of width w, height h.
// Any number outside 2..8 leaves it where it is.
TPoint StoredPixel(int orientation, int x, int y, int w, int h);

// The bitmap turned or mirrored by the orientation, keeping its pixel format and palette
// (1- and 4-bit bitmaps come back at 24 bits). Any number outside 1..8 leaves it as it is.
void Orient(TBitmap& bitmap, int orientation);

}  // namespace pixmoor
