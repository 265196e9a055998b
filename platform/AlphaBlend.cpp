/*
 * Flattens a bitmap with alpha onto a solid colour. The result is a new 24-bit bitmap in which
 * each pixel's four bytes are blended through OverBackground, with byte 3 as the alpha. Any bitmap
 * without defined alpha is returned as a copy.
 */
#include "platform/AlphaBlend.h"

namespace pixmoor {

namespace {

constexpr int RgbaBytes = 4;
constexpr int RgbBytes = 3;

}  // namespace

TBitmap Flattened(const TBitmap& picture, TColor background) {
    if (picture.AlphaFormat() != TAlphaFormat::afDefined) {
        return picture;
    }
    // The three background bytes are put in blue, green, red order to match the pixel bytes.
    const std::uint8_t under[RgbBytes] = {GetBValue(background), GetGValue(background),
                                          GetRValue(background)};
    TBitmap flat;
    flat.SetPixelFormat(TPixelFormat::pf24bit);
    flat.SetSizeForOverwrite(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* source = picture.ScanLine(y);
        std::uint8_t* target = flat.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, source += RgbaBytes, target += RgbBytes) {
            for (int channel = 0; channel < RgbBytes; ++channel) {
                // For example, channel 200 at alpha 128 over 255 gives (25600 + 32385 + 127) / 255
                // = 227.
                target[channel] = OverBackground(source[channel], source[3], under[channel]);
            }
        }
    }
    return flat;
}

}  // namespace pixmoor
