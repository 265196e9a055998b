/*
 * Decides which avatar pixels a GIF leaves clear and derives the bitmaps that write and show them.
 * With alpha defined, a pixel is clear when its alpha byte is below GifOpaqueAlpha; otherwise only
 * when the bitmap is transparent and the pixel has its transparent colour.
 */
#include "app/core/GifAlpha.h"

namespace pixmoor {

namespace {

constexpr int RgbaBytes = 4;
constexpr int AlphaByte = 3;
constexpr std::uint8_t Opaque = 255;

bool IsClear(const TBitmap& avatar, int x, int y) {
    // Reads the fourth byte of a four-byte pixel, so the avatar must be 32 bits per pixel.
    return avatar.ScanLine(y)[x * RgbaBytes + AlphaByte] < GifOpaqueAlpha;
}

}  // namespace

bool HasAlpha(const TBitmap& avatar) {
    return avatar.AlphaFormat() == TAlphaFormat::afDefined;
}

TBitmap GifColours(const TBitmap& avatar) {
    // The copy drops any alpha by going to 24 bits and stops treating a colour as transparent.
    TBitmap colours(avatar);
    colours.SetPixelFormat(TPixelFormat::pf24bit);
    colours.SetTransparent(false);
    return colours;
}

bool IsGifClear(const TBitmap& avatar, int x, int y) {
    if (HasAlpha(avatar)) {
        return IsClear(avatar, x, y);
    }
    return avatar.Transparent() && avatar.Pixel(x, y) == avatar.TransparentColor();
}

TBitmap GifClearMask(const TBitmap& avatar) {
    TBitmap mask;
    mask.SetPixelFormat(TPixelFormat::pf1bit);
    mask.SetSize(avatar.Width(), avatar.Height());
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            // Clear pixels are white in the mask, visible ones black.
            mask.SetPixel(x, y, IsClear(avatar, x, y) ? clWhite : clBlack);
        }
    }
    return mask;
}

void ShowGifClear(TBitmap& shown, const TBitmap& avatar) {
    shown.SetPixelFormat(TPixelFormat::pf32bit);
    shown.SetAlphaFormat(TAlphaFormat::afDefined);
    for (int y = 0; y < avatar.Height(); ++y) {
        std::uint8_t* pixel = shown.ScanLine(y);
        for (int x = 0; x < avatar.Width(); ++x, pixel += RgbaBytes) {
            const bool clear = IsClear(avatar, x, y);
            if (clear) {
                // A clear pixel is shown white with alpha 0; visible pixels keep their colour at
                // full alpha.
                pixel[0] = pixel[1] = pixel[2] = Opaque;
            }
            pixel[AlphaByte] = clear ? 0 : Opaque;
        }
    }
    shown.Modify();
}

}  // namespace pixmoor
