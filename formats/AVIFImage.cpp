/*
 * Gives TDecodedGraphic an AVIF decoder: the class record makes empty TAVIFImage objects, and
 * Decode hands the file to PhotoCodecs.
 */
#include "formats/AVIFImage.h"

#include "formats/PhotoCodecs.h"

namespace pixmoor {

const TGraphicClass TAVIFImage::Class{
    "TAVIFImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TAVIFImage>(); }};

TBitmap TAVIFImage::Decode(std::span<const std::uint8_t> file, bool autoOrient) const {
    return PhotoCodecs().DecodeAVIF(file, autoOrient);
}

}  // namespace pixmoor
