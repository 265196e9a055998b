#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap.h"

namespace pixmoor {

// The AVIF and HEIF decoders. libavif and libheif bring some forty shared libraries (AV1
// and HEVC codecs among them) whose loading would be the start-up cost of every
// command-line run, so they live in the module pixmoor-photocodecs, loaded on the first
// call of PhotoCodecs(); programs that link them in (the wizard, the tests) say so with
// UsePhotoCodecs.
class TPhotoCodecs {
public:
    virtual ~TPhotoCodecs() = default;
    // As TAVIFImage and THEIFImage decode: with their alpha, upright when autoOrient says so.
    virtual TBitmap DecodeAVIF(std::span<const std::uint8_t> file, bool autoOrient) = 0;
    virtual TBitmap DecodeHEIF(std::span<const std::uint8_t> file, bool autoOrient) = 0;
};

// Raises EInvalidGraphic "AVIF and HEIC pictures need pixmoor-photocodecs: <reason>" when
// the module cannot be loaded.
TPhotoCodecs& PhotoCodecs();
void UsePhotoCodecs(TPhotoCodecs& codecs);

}  // namespace pixmoor
