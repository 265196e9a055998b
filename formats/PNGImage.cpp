/*
 * Decodes a whole PNG held in memory: it sets up the bounded libspng decoder, checks the header
 * against the size and data limits, allocates an RGBA buffer whose length must equal libspng's own
 * count, decodes into it, and hands the pixels to KeepingAlpha.
 */
#include "formats/PNGImage.h"

#include "formats/PngDecoder.h"
#include "formats/RgbaPixels.h"

namespace pixmoor {

const TGraphicClass TPNGImage::Class{
    "TPNGImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TPNGImage>(); }};

TBitmap TPNGImage::Decode(std::span<const std::uint8_t> file, bool) const {
    const TSpngContext context = NewPngDecoder();
    CheckPng(spng_set_png_buffer(context.get(), file.data(), file.size()));
    const spng_ihdr header = ReadPngHeader(context.get(), file.size());
    TRgbaPixels pixels = AllocateRgba(header.width, header.height, InvalidImageText(PngFormatName));
    RequireRgbaBytes(context.get(), pixels.Bytes.size());
    CheckPng(spng_decode_image(context.get(), pixels.Bytes.data(), pixels.Bytes.size(),
                               PngPixelFormat, PngDecodeFlags));
    return KeepingAlpha(pixels);
}

}  // namespace pixmoor
