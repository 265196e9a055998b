// Fuzz target: any bytes given to the BMP reader load or fail with EInvalidGraphic (or a
// stream error, or the refusal of a picture too large to hold), and a loaded picture can
// be written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmoor::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    pixmoor::TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
    } catch (const pixmoor::EInvalidGraphic&) {
        return 0;
    } catch (const pixmoor::EStreamError&) {
        return 0;
    } catch (const pixmoor::EOutOfMemory&) {
        return 0;
    }
    pixmoor::TMemoryStream copy;
    bitmap.SaveToStream(copy);
    return 0;
}
