#pragma once

#include "platform/PixelFormat.h"

namespace pixmoor {

// The process-wide display depth in bits per pixel. The wizard sets it from the screen,
// headless runs keep 24, tests may set 8 to behave like a palette display.
int DisplayDepth();
void SetDisplayDepth(int bitsPerPixel);

// The pixel format of a bitmap made "for the screen": 32 bits, or 8 bits with the
// halftone palette on a display of 8 bits or less.
TPixelFormat ScreenPixelFormat();

}  // namespace pixmoor
