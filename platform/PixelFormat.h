#pragma once

namespace pixmoor {

// pfDevice is "whatever the screen uses" (see ScreenPixelFormat); pfCustom stands for a
// layout none of the others describe and cannot be chosen.
enum class TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

// Bits per pixel of a concrete format; 0 for pfDevice and pfCustom.
int BitsPerPixel(TPixelFormat format);

}  // namespace pixmoor
