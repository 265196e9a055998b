// Fuzz target: any bytes given to the GIF reader load, or fail with a GIFException (or
// another invalid-graphic error), within the memory cap; every loaded pixel is readable.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gif/model/GIFImage.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmoor::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    pixmoor::TGIFImage document;
    document.OnWarningReport = [](const pixmoor::TObject&, std::uint8_t, const std::string&) {};
    try {
        document.LoadFromStream(stream);
    } catch (const pixmoor::EInvalidGraphic&) {
        if (stream.Position() != 0) {
            __builtin_trap();  // a failed load must put the stream back
        }
    }
    unsigned sum = 0;
    for (int index = 0; index < document.Frames().ItemCount(); ++index) {
        const pixmoor::TGIFSubImage& frame = document.Frames().ItemAt(index);
        for (std::size_t at = 0; at < frame.DataSize(); ++at) {
            sum += frame.PixelData()[at];
        }
    }
    // Keeps the reads of every pixel, so the sanitizers see them.
    volatile unsigned sink = sum;
    static_cast<void>(sink);
    return 0;
}
