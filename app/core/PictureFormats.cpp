#include "app/core/PictureFormats.h"

#include "gif/render/GIFRegistration.h"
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
    RegisterGIFFormat();
}

void UnregisterPictureFormats() {
    if (!registered) {
        return;
    }
    registered = false;
    UnregisterGIFFormat();
    UnregisterPlatformFormats();
}

}  // namespace pixmoor
