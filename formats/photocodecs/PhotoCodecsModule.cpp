/*
 * Supplies the process's single TPhotoCodecs object, whose two methods forward to the free AVIF
 * and HEIF decoders.
 */
#include "formats/photocodecs/PhotoCodecsModule.h"

#include "formats/photocodecs/AVIFDecoder.h"
#include "formats/photocodecs/HEIFDecoder.h"

namespace pixmoor {

namespace {

class TPhotoCodecsModule : public TPhotoCodecs {
public:
    TBitmap DecodeAVIF(std::span<const std::uint8_t> file, bool autoOrient) override {
        // The pixmoor:: qualification is needed because the member's own name hides the free
        // function.
        return pixmoor::DecodeAVIF(file, autoOrient);
    }
    TBitmap DecodeHEIF(std::span<const std::uint8_t> file, bool autoOrient) override {
        return pixmoor::DecodeHEIF(file, autoOrient);
    }
};

}  // namespace

TPhotoCodecs& PhotoCodecsModule() {
    // A function-local static is built on the first call and lives until the process ends.
    static TPhotoCodecsModule codecs;
    return codecs;
}

}  // namespace pixmoor
