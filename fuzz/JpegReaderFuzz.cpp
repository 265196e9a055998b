// Fuzz target: any bytes loaded into TJPEGImage and decoded, on a true-colour and on a
// palette display, give a bitmap or EInvalidGraphic (EJPEG among them), or EOutOfMemory
// for a header that claims a picture beyond the bitmap limit; never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jpeg/JPEGImage.h"
#include "platform/Display.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

namespace {

void Decode(const std::vector<std::uint8_t>& bytes, int displayDepth) {
    pixmoor::SetDisplayDepth(displayDepth);
    pixmoor::TMemoryStream stream(bytes);
    pixmoor::TJPEGImage jpeg;
    try {
        jpeg.LoadFromStream(stream);
        pixmoor::TBitmap bitmap;
        bitmap.Assign(jpeg);
    } catch (const pixmoor::EInvalidGraphic&) {
    } catch (const pixmoor::EOutOfMemory&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    Decode(bytes, 24);
    Decode(bytes, 8);
    return 0;
}
