#include "formats/PNGImage.h"

#include <spng.h>

#include <algorithm>
#include <memory>

#include "formats/RgbaPixels.h"
#include "platform/Format.h"
#include "platform/PixelBudget.h"

namespace pixmoor {

namespace {

constexpr const char* Name = "PNG";
// Text and other ancillary chunks are skipped, but libspng still holds them while it reads;
// these bounds keep a file made of huge chunks from taking unbounded memory.
constexpr std::size_t MaxChunkBytes = 64 << 20;
constexpr std::size_t MaxChunkCacheBytes = 64 << 20;
// Deflate codes at most 258 bytes with a two-bit match, so its output is at most 1032 times
// its input.
constexpr std::int64_t MaxDeflateRatio = 1032;

struct TSpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using TSpngContext = std::unique_ptr<spng_ctx, TSpngFree>;

void Check(int result) {
    if (result != SPNG_OK) {
        RefuseImage(Name, spng_strerror(result));
    }
}

// The file must hold enough compressed bytes for the rows its header states before room
// is made for them: a header followed by little else is refused, not allocated.
void RequireDataForPixels(spng_ctx* context, const spng_ihdr& header, std::size_t fileBytes) {
    std::size_t storedBytes = 0;
    Check(spng_decoded_image_size(context, SPNG_FMT_PNG, &storedBytes));
    const std::int64_t pixels = std::int64_t{header.width} * header.height;
    const std::int64_t stored = static_cast<std::int64_t>(std::max<std::size_t>(storedBytes, 1));
    const std::int64_t storedPixelsPerByte = (pixels + stored - 1) / stored;
    if (!DataCanFill(pixels, static_cast<std::int64_t>(fileBytes),
                     MaxDeflateRatio * storedPixelsPerByte)) {
        RefuseImage(Name, Format("the file ends long before its %u x %u pixels",
                                 static_cast<unsigned>(header.width),
                                 static_cast<unsigned>(header.height)));
    }
}

}  // namespace

const TGraphicClass TPNGImage::Class{
    "TPNGImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TPNGImage>(); }};

TBitmap TPNGImage::Decode(std::span<const std::uint8_t> file, bool) const {
    const TSpngContext context(spng_ctx_new(0));
    if (!context) {
        RefuseImage(Name, "out of memory");
    }
    Check(spng_set_chunk_limits(context.get(), MaxChunkBytes, MaxChunkCacheBytes));
    Check(spng_set_png_buffer(context.get(), file.data(), file.size()));
    spng_ihdr header{};
    Check(spng_get_ihdr(context.get(), &header));
    RequirePictureSize(header.width, header.height, InvalidImageText(Name));
    RequireDataForPixels(context.get(), header, file.size());
    TRgbaPixels pixels = AllocateRgba(header.width, header.height, InvalidImageText(Name));
    std::size_t decodedBytes = 0;
    Check(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &decodedBytes));
    if (decodedBytes != pixels.Bytes.size()) {
        RefuseImage(Name, "the decoded size does not match the header");
    }
    Check(spng_decode_image(context.get(), pixels.Bytes.data(), pixels.Bytes.size(), SPNG_FMT_RGBA8,
                            SPNG_DECODE_TRNS));
    return DrawnOnWhite(pixels);
}

}  // namespace pixmoor
