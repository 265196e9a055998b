#include "formats/PngDecoder.h"

#include <algorithm>
#include <cstdint>

#include "formats/DecodedGraphic.h"
#include "formats/RgbaPixels.h"
#include "platform/Format.h"
#include "platform/PixelBudget.h"

namespace pixmoor {

namespace {

// Text and other ancillary chunks are skipped, but libspng still holds them while it reads;
// these bounds keep a file made of huge chunks from taking unbounded memory.
constexpr std::size_t MaxChunkBytes = 64 << 20;
constexpr std::size_t MaxChunkCacheBytes = 64 << 20;
// Deflate codes at most 258 bytes with a two-bit match, so its output is at most 1032 times
// its input.
constexpr std::int64_t MaxDeflateRatio = 1032;

// The file must hold enough compressed bytes for the rows its header states before room
// is made for them: a header followed by little else is refused, not allocated.
void RequireDataForPixels(spng_ctx* context, const spng_ihdr& header, std::size_t fileBytes) {
    std::size_t storedBytes = 0;
    CheckPng(spng_decoded_image_size(context, SPNG_FMT_PNG, &storedBytes));
    const std::int64_t pixels = std::int64_t{header.width} * header.height;
    const std::int64_t stored = static_cast<std::int64_t>(std::max<std::size_t>(storedBytes, 1));
    const std::int64_t storedPixelsPerByte = (pixels + stored - 1) / stored;
    if (!DataCanFill(pixels, static_cast<std::int64_t>(fileBytes),
                     MaxDeflateRatio * storedPixelsPerByte)) {
        RefuseImage(PngFormatName, Format("the file ends long before its %u x %u pixels",
                                          static_cast<unsigned>(header.width),
                                          static_cast<unsigned>(header.height)));
    }
}

}  // namespace

TSpngContext NewPngDecoder() {
    TSpngContext context(spng_ctx_new(0));
    if (!context) {
        RefuseImage(PngFormatName, "out of memory");
    }
    CheckPng(spng_set_chunk_limits(context.get(), MaxChunkBytes, MaxChunkCacheBytes));
    return context;
}

void CheckPng(int result) {
    if (result != SPNG_OK) {
        RefuseImage(PngFormatName, spng_strerror(result));
    }
}

spng_ihdr ReadPngHeader(spng_ctx* context, std::size_t fileBytes) {
    spng_ihdr header{};
    CheckPng(spng_get_ihdr(context, &header));
    RequirePictureSize(header.width, header.height, InvalidImageText(PngFormatName));
    RequireDataForPixels(context, header, fileBytes);
    return header;
}

void RequireRgbaBytes(spng_ctx* context, std::size_t rgbaBytes) {
    std::size_t decodedBytes = 0;
    CheckPng(spng_decoded_image_size(context, PngPixelFormat, &decodedBytes));
    if (decodedBytes != rgbaBytes) {
        RefuseImage(PngFormatName, "the decoded size does not match the header");
    }
}

}  // namespace pixmoor
