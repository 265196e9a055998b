#include "platform/PlatformFormats.h"

#include "platform/Bitmap.h"
#include "platform/FileFormats.h"

namespace pixmoor {

void RegisterPlatformFormats() {
    RegisterFileFormat("bmp", "Bitmaps", TBitmap::Class);
}

void UnregisterPlatformFormats() {
    UnregisterGraphicClass(TBitmap::Class);
}

}  // namespace pixmoor
