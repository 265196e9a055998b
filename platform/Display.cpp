/*
 * Holds the display depth in an atomic so any thread can read or set it; 8 bits or fewer selects
 * 8-bit screen bitmaps.
 */
#include "platform/Display.h"

#include <atomic>

namespace pixmoor {

namespace {
std::atomic<int> displayDepth{24};
}

int DisplayDepth() {
    return displayDepth.load();
}

void SetDisplayDepth(int bitsPerPixel) {
    displayDepth.store(bitsPerPixel);
}

TPixelFormat ScreenPixelFormat() {
    return DisplayDepth() <= 8 ? TPixelFormat::pf8bit : TPixelFormat::pf32bit;
}

}  // namespace pixmoor
