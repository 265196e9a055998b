// Fuzz target: any bytes through TAVIFImage (see DecodedGraphicFuzz.h).
#include "formats/AVIFImage.h"
#include "fuzz/DecodedGraphicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzDecodedGraphic<pixmoor::TAVIFImage>(data, size);
}
