/*
 * Gives TDecodedGraphic a HEIF decoder: the class record makes empty THEIFImage objects, and
 * Decode hands the file to PhotoCodecs.
 */
#include "formats/HEIFImage.h"

#include "formats/PhotoCodecs.h"

namespace pixmoor {

const TGraphicClass THEIFImage::Class{
    "THEIFImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<THEIFImage>(); }};

TBitmap THEIFImage::Decode(std::span<const std::uint8_t> file, bool autoOrient) const {
    return PhotoCodecs().DecodeHEIF(file, autoOrient);
}

}  // namespace pixmoor
