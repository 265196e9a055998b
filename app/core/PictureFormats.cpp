#include "app/core/PictureFormats.h"

#include "platform/PlatformFormats.h"

namespace pixmoor {

namespace {
bool registered = false;
}

void RegisterPictureFormats() {
    if (registered) {
        return;
    }
    registered = true;
    RegisterPlatformFormats();
}

void UnregisterPictureFormats() {
    if (!registered) {
        return;
    }
    registered = false;
    UnregisterPlatformFormats();
}

}  // namespace pixmoor
