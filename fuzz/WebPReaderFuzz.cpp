// Fuzz target: any bytes through TWebPImage (see DecodedGraphicFuzz.h).
#include "formats/WebPImage.h"
#include "fuzz/DecodedGraphicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzDecodedGraphic<pixmoor::TWebPImage>(data, size);
}
