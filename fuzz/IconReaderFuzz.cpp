// Fuzz target: any bytes given to the icon reader load or fail with EInvalidGraphic, and
// a loaded icon draws and gives its mask.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/icon/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmoor::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    pixmoor::TIcon icon;
    try {
        icon.LoadFromStream(stream);
    } catch (const pixmoor::EInvalidGraphic&) {
        return 0;
    }
    pixmoor::TBitmap bitmap;
    bitmap.SetSize(icon.Width(), icon.Height());
    bitmap.Canvas().Draw(0, 0, icon);
    icon.MaskBitmap();
    return 0;
}
