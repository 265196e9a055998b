#pragma once

#include <QImage>

#include "platform/Bitmap.h"

namespace pixmoor {

// One decoded image of an icon file, ready to draw.
struct TIconImage {
    // The colours with their opacity (ARGB32): the alpha channel of 32-bit and PNG
    // images, otherwise opaque where the AND mask is clear and transparent where set.
    QImage Color;
    // For images without alpha: the colours of masked pixels that are not black, which
    // invert the background (the screen-inverting parts of classic icons); null when
    // there are none.
    QImage Inversion;
    // The AND mask as a 1-bit bitmap, set where the icon is transparent.
    TBitmap Mask;
    // Whether Color's alpha is the image's own (32 bits, or PNG) rather than its mask.
    bool OwnAlpha = false;
};

}  // namespace pixmoor
