/*
 * Turns an avatar bitmap into RGBA rows by converting a bitmap of its pixels to 32 bits, then
 * reordering each pixel's bytes, with alpha taken only where the avatar defines it.
 */
#include "app/core/AvatarPixels.h"

namespace pixmoor {

namespace {

constexpr std::uint8_t Opaque = 255;
constexpr int RgbaBytes = 4;

}  // namespace

TRgbaPixels AvatarRgba(const TBitmap& avatar) {
    TBitmap pixels(avatar);
    pixels.SetPixelFormat(TPixelFormat::pf32bit);
    const bool ownAlpha = avatar.AlphaFormat() == TAlphaFormat::afDefined;
    TRgbaPixels rgba = AllocateRgba(avatar.Width(), avatar.Height(), "Avatar");
    for (int y = 0; y < rgba.Height; ++y) {
        const std::uint8_t* source = pixels.ScanLine(y);
        std::uint8_t* target = rgba.Row(y);
        for (int x = 0; x < rgba.Width; ++x, source += RgbaBytes, target += RgbaBytes) {
            // The 32-bit bitmap holds blue, green, red, alpha, so the first and third bytes swap
            // places.
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            // Without afDefined the fourth byte is ignored and each pixel is made opaque.
            target[3] = ownAlpha ? source[3] : Opaque;
        }
    }
    return rgba;
}

}  // namespace pixmoor
