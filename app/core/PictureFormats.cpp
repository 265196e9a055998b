#include "app/core/PictureFormats.h"

#include "formats/SourceFormats.h"
#include "gif/colour/GIFImportLayer.h"
#include "gif/render/GIFRegistration.h"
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
    RegisterGIFFormat();
    RegisterGIFImport();
    RegisterFileFormat("jpeg", "JPEG Image File", TJPEGImage::Class);
    RegisterFileFormat("jpg", "JPEG Image File", TJPEGImage::Class);
    RegisterSourceFormats();
}

void UnregisterPictureFormats() {
    if (!registered) {
        return;
    }
    registered = false;
    UnregisterSourceFormats();
    UnregisterGraphicClass(TJPEGImage::Class);
    UnregisterGIFImport();
    UnregisterGIFFormat();
    UnregisterPlatformFormats();
}

}  // namespace pixmoor
