/*
 * Size arithmetic for pictures, with each step kept inside 64 bits.
 */
#include "platform/ImageSize.h"

namespace pixmoor {

std::optional<std::int64_t> CheckedProduct(std::int64_t a, std::int64_t b, std::int64_t limit) {
    // Comparing a with limit / b never forms the product: for limit 2^30 and b 3, a may be at most
    // 357913941.
    if (a < 0 || b < 0 || limit < 0 || (b != 0 && a > limit / b)) {
        return std::nullopt;
    }
    return a * b;
}

// A 10-pixel row at 24 bits has 240 bits; padded to 256 bits, that is 32 bytes.
std::int64_t BytesPerScanLine(std::int64_t width, int bitsPerPixel) {
    // Below 2^32 pixels of at most 32 bits, the bit count stays far inside 64 bits.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

std::optional<TImageSize> ImageSizeOf(std::int64_t width, std::int64_t height, int bitsPerPixel,
                                      std::int64_t limit) {
    // This bound keeps BytesPerScanLine in range; a negative height is refused by CheckedProduct.
    if (width < 0 || width > UINT32_MAX) {
        return std::nullopt;
    }
    const std::int64_t rowBytes = BytesPerScanLine(width, bitsPerPixel);
    const std::optional<std::int64_t> bytes = CheckedProduct(rowBytes, height, limit);
    if (!bytes) {
        return std::nullopt;
    }
    return TImageSize{rowBytes, *bytes};
}

}  // namespace pixmoor
