/*
 * Checks a claimed picture size, allocates an RGBA buffer for it, and lays RGBA pixels over white
 * as a 24-bit bitmap. AllocateRgba runs the size check before it resizes, so no buffer is made for
 * a size that fails.
 */
#include "formats/RgbaPixels.h"

#include <string>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ImageSize.h"
#include "platform/PixelBudget.h"

namespace pixmoor {

namespace {

constexpr int RgbaBytes = 4;

}  // namespace

void RequirePictureSize(std::int64_t width, std::int64_t height, const std::string& invalidText) {
    const std::optional<std::int64_t> pixels = CheckedProduct(width, height, MaxBitmapBytes);
    // The && chain stops at the first failure, so a side of zero or less never reaches the byte
    // product; e.g. 8000 x 6000 gives 48,000,000 pixels and 192,000,000 RGBA bytes, each checked
    // against MaxBitmapBytes, and ImageSizeOf checks the 24-bit bitmap.
    const bool fits = width > 0 && height > 0 && pixels &&
                      CheckedProduct(*pixels, RgbaBytes, MaxBitmapBytes) &&
                      ImageSizeOf(width, height, 24);
    if (!fits) {
        throw EInvalidGraphic(Format("%s: the picture is too large (%lld x %lld)", invalidText,
                                     static_cast<long long>(width),
                                     static_cast<long long>(height)));
    }
    // Runs only after the program's own message has had its chance, so a size beyond the caps is
    // reported in the "too large" words.
    CheckPictureSize(width, height);
}

TRgbaPixels AllocateRgba(std::int64_t width, std::int64_t height, const std::string& invalidText) {
    RequirePictureSize(width, height, invalidText);
    TRgbaPixels rgba;
    rgba.Width = static_cast<int>(width);
    rgba.Height = static_cast<int>(height);
    // TUntouchedAllocator leaves these bytes unzeroed; the codec must write every one.
    rgba.Bytes.resize(rgba.RowBytes() * static_cast<std::size_t>(rgba.Height));
    return rgba;
}

TBitmap DrawnOnWhite(const TRgbaPixels& pixels) {
    return DrawnOnWhite(pixels.Bytes.data(), pixels.Width, pixels.Height);
}

TBitmap DrawnOnWhite(const std::uint8_t* rgba, int width, int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * RgbaBytes;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = rgba + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* target = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x, source += RgbaBytes, target += 3) {
            const std::uint8_t alpha = source[3];
            // Source order is red, green, blue, alpha and the bitmap's is blue, green, red; e.g.
            // channel 200 at alpha 128 gives (25600 + 32385 + 127) / 255 = 227.
            target[0] = OnWhite(source[2], alpha);
            target[1] = OnWhite(source[1], alpha);
            target[2] = OnWhite(source[0], alpha);
        }
    }
    return bitmap;
}

}  // namespace pixmoor
