#include "app/core/PictureFormats.h"

#include "jpeg/JPEGImage.h"
#include "platform/FileFormats.h"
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
    // GIF registers here, between the platform's formats and JPEG.
    RegisterFileFormat("jpeg", "JPEG Image File", TJPEGImage::Class);
    RegisterFileFormat("jpg", "JPEG Image File", TJPEGImage::Class);
}

void UnregisterPictureFormats() {
    if (!registered) {
        return;
    }
    registered = false;
    UnregisterGraphicClass(TJPEGImage::Class);
    // GIF unregisters here, in the reverse order of registration.
    UnregisterPlatformFormats();
}

}  // namespace pixmoor
