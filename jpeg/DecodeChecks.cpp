#include "jpeg/DecodeChecks.h"

#include <cstdint>

#include "jpeg/DecodeSettings.h"
#include "jpeg/EJPEG.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PixelBudget.h"

namespace pixmoor::jpeg {

namespace {

// The most pixels one byte of Huffman-coded data can describe: every scan codes each block
// of its component with at least one bit, and a block of a component sampled at a quarter
// of the largest factor covers 32 x 32 pixels. Arithmetic coding has no such floor.
constexpr std::int64_t MaxPixelsPerHuffmanByte = 8 * 32 * 32;

}  // namespace

void RequireDataForPixels(const jpeg_decompress_struct& info, std::size_t fileBytes) {
    const std::int64_t pixels = std::int64_t{info.image_width} * info.image_height;
    if (info.arith_code ||
        DataCanFill(pixels, static_cast<std::int64_t>(fileBytes), MaxPixelsPerHuffmanByte)) {
        return;
    }
    throw EInvalidGraphic(Format(
        "JPEG file too short for its size: %zu bytes cannot hold a %u x %u picture", fileBytes,
        static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height)));
}

void StartDecompress(TDecompressor& jpeg) {
    jpeg_decompress_struct& info = jpeg.Info();
    try {
        jpeg.Run([&info] { jpeg_start_decompress(&info); });
    } catch (const EJPEG& error) {
        if (error.Code() != JERR_NO_BACKING_STORE) {
            throw;
        }
        throw EInvalidGraphic(Format(
            "A %u x %u %sJPEG picture needs more memory than the %zu MiB its decoder may "
            "take",
            static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height),
            info.progressive_mode ? "progressive " : "", LibraryMemoryLimit >> 20));
    }
}

}  // namespace pixmoor::jpeg
