/*
 * Maps each concrete format to its stored bits per pixel; 15-bit pixels also occupy 16 bits, and
 * pfDevice, pfCustom or any value outside the enumerators give 0.
 */
#include "platform/PixelFormat.h"

namespace pixmoor {

int BitsPerPixel(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit:
            return 1;
        case TPixelFormat::pf4bit:
            return 4;
        case TPixelFormat::pf8bit:
            return 8;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit:
            return 16;
        case TPixelFormat::pf24bit:
            return 24;
        case TPixelFormat::pf32bit:
            return 32;
        case TPixelFormat::pfDevice:
        case TPixelFormat::pfCustom:
            return 0;
    }
    return 0;
}

}  // namespace pixmoor
