// Fuzz target: any bytes through TPNGImage (see DecodedGraphicFuzz.h).
#include "formats/PNGImage.h"
#include "fuzz/DecodedGraphicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzDecodedGraphic<pixmoor::TPNGImage>(data, size);
}
