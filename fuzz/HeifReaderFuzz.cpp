// Fuzz target: any bytes through THEIFImage (see DecodedGraphicFuzz.h).
#include "formats/HEIFImage.h"
#include "fuzz/DecodedGraphicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzDecodedGraphic<pixmoor::THEIFImage>(data, size);
}
