#pragma once

#include <cstdint>
#include <optional>

namespace pixmoor {

// Sizes of pictures whose sides come from files. Widths and heights up to 2^32 and depths
// up to 32 bits make rows of up to 2^34 bytes and pictures far beyond 64 bits, so every
// size is worked out here, in 64 bits, dividing before it multiplies: a hostile header
// gets a clear refusal instead of a wrapped size and a write past a small block.

// No single picture may take more than this; beyond it the size is refused, not tried.
inline constexpr std::int64_t MaxBitmapBytes = std::int64_t{1} << 30;

// a x b when neither is negative and the product is at most `limit`; nothing otherwise.
std::optional<std::int64_t> CheckedProduct(std::int64_t a, std::int64_t b, std::int64_t limit);

// Bytes in one row of the given width (0 to 2^32 - 1), padded to a multiple of 32 bits.
std::int64_t BytesPerScanLine(std::int64_t width, int bitsPerPixel);

struct TImageSize {
    std::int64_t RowBytes = 0;
    std::int64_t Bytes = 0;
};

// The rows and the whole of a picture of that size and depth, or nothing when a side is
// negative or the picture would take more than `limit` bytes.
std::optional<TImageSize> ImageSizeOf(std::int64_t width, std::int64_t height, int bitsPerPixel,
                                      std::int64_t limit = MaxBitmapBytes);

}  // namespace pixmoor
