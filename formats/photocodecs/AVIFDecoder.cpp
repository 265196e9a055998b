#include "formats/photocodecs/AVIFDecoder.h"

#include <avif/avif.h>

#include <memory>

#include "formats/DecodedGraphic.h"
#include "formats/Orientation.h"
#include "formats/RgbaPixels.h"
#include "platform/ImageSize.h"

namespace pixmoor {

namespace {

constexpr const char* Name = "AVIF";
constexpr int RgbaBytes = 4;
constexpr std::uint8_t MirrorTopBottom = 0;

struct TAvifDecoderDestroy {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};
using TAvifDecoder = std::unique_ptr<avifDecoder, TAvifDecoderDestroy>;

void Check(avifResult result) {
    if (result != AVIF_RESULT_OK) {
        RefuseImage(Name, avifResultToString(result));
    }
}

// The rotation (irot: quarter turns anticlockwise) and then the mirroring (imir) that
// the file asks for before its picture is shown.
void ApplyTransforms(TBitmap& bitmap, const avifImage& image) {
    if (image.transformFlags & AVIF_TRANSFORM_IROT) {
        static constexpr int byQuarterTurns[] = {OrientationUpright,
                                                 OrientationQuarterAnticlockwise,
                                                 OrientationHalfTurn, OrientationQuarterClockwise};
        Orient(bitmap, byQuarterTurns[image.irot.angle & 3]);
    }
    if (image.transformFlags & AVIF_TRANSFORM_IMIR) {
        Orient(bitmap, image.imir.mode == MirrorTopBottom ? OrientationMirrorTopBottom
                                                          : OrientationMirrorLeftRight);
    }
}

}  // namespace

TBitmap DecodeAVIF(std::span<const std::uint8_t> file, bool autoOrient) {
    const TAvifDecoder decoder(avifDecoderCreate());
    if (!decoder) {
        RefuseImage(Name, "out of memory");
    }
    decoder->maxThreads = 1;
    // The codec allocates its planes before we see the picture, so it gets our cap too.
    decoder->imageSizeLimit = static_cast<std::uint32_t>(MaxBitmapBytes / RgbaBytes);
    decoder->ignoreExif = AVIF_TRUE;
    decoder->ignoreXMP = AVIF_TRUE;
    Check(avifDecoderSetIOMemory(decoder.get(), file.data(), file.size()));
    Check(avifDecoderParse(decoder.get()));
    // The parse gives the size; the planes are allocated only by the decode.
    RequirePictureSize(decoder->image->width, decoder->image->height, InvalidImageText(Name));
    Check(avifDecoderNextImage(decoder.get()));
    const avifImage& image = *decoder->image;
    TRgbaPixels pixels = AllocateRgba(image.width, image.height, InvalidImageText(Name));
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, decoder->image);
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.depth = 8;
    rgb.pixels = pixels.Bytes.data();
    rgb.rowBytes = static_cast<std::uint32_t>(pixels.RowBytes());
    Check(avifImageYUVToRGB(decoder->image, &rgb));
    TBitmap bitmap = DrawnOnWhite(pixels);
    if (autoOrient) {
        ApplyTransforms(bitmap, image);
    }
    return bitmap;
}

}  // namespace pixmoor
