#include "gif/colour/TransparencyMask.h"

#include <algorithm>
#include <memory>

#include "gif/colour/DIBReader.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFSubImage.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

// Sets the masked pixels to `index`; true when at least one was set.
bool MarkMaskedPixels(TGIFSubImage& frame, TBitmap& mask, std::uint8_t index) {
    TDIBReader reader(mask, TPixelFormat::pf8bit);
    const int width = std::min(frame.FrameWidth(), mask.Width());
    const int height = std::min(frame.FrameHeight(), mask.Height());
    bool marked = false;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* masked = reader.BitmapRow(row);
        std::uint8_t* pixels = frame.RowAt(row);
        for (int x = 0; x < width; ++x) {
            if (masked[x] != 0) {
                pixels[x] = index;
                marked = true;
            }
        }
    }
    return marked;
}

}  // namespace

void ApplyTransparencyMask(TGIFSubImage& frame, const TBitmap& mask) {
    TBitmap copy(mask);
    TGIFLocalColorMap& colors = frame.LocalColors();
    colors.CompactColors();
    if (colors.Count() == 0 || colors.Count() == TGIFColorMap::MaxColors) {
        return;
    }
    const int transparent = colors.AddColor(clBlack);
    if (!MarkMaskedPixels(frame, copy, static_cast<std::uint8_t>(transparent))) {
        colors.DeleteColor(transparent);
        return;
    }
    auto extension = std::make_unique<TGIFGraphicControlExtension>(frame);
    extension->SetTransparentFlag(true);
    extension->SetTransparentIndex(static_cast<std::uint8_t>(transparent));
    frame.FrameExtensions().Append(std::move(extension));
}

}  // namespace pixmoor
