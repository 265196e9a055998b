#include "gif/colour/TransparencyMask.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "gif/colour/DIBReader.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFSubImage.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

// One flag per frame pixel, rows top to bottom: set where the mask is not zero.
std::vector<bool> MaskedPixels(const TGIFSubImage& frame, const TBitmap& mask) {
    const TDIBReader reader(mask, TPixelFormat::pf8bit);
    const int width = std::min(frame.FrameWidth(), mask.Width());
    const int height = std::min(frame.FrameHeight(), mask.Height());
    std::vector<bool> masked(frame.DataSize());
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* values = reader.BitmapRow(row);
        for (int x = 0; x < width; ++x) {
            masked[static_cast<std::size_t>(row) * frame.FrameWidth() + x] = values[x] != 0;
        }
    }
    return masked;
}

int SquaredDistance(TColor a, TColor b) {
    const int red = GetRValue(a) - GetRValue(b);
    const int green = GetGValue(a) - GetGValue(b);
    const int blue = GetBValue(a) - GetBValue(b);
    return red * red + green * green + blue * blue;
}

// A full table has no room for the transparent entry, yet the picture asked to be
// transparent. The entry that the fewest visible pixels use gives way: those pixels take
// the nearest of the other colours and the entry is deleted. A colour used only by
// pixels that become transparent (as with an exact table) costs nothing.
void FreeLeastVisibleEntry(TGIFSubImage& frame, const std::vector<bool>& masked) {
    TGIFLocalColorMap& colors = frame.LocalColors();
    std::vector<int> visibleUse(static_cast<std::size_t>(colors.Count()));
    std::uint8_t* pixels = frame.PixelData();
    for (std::size_t i = 0; i < masked.size(); ++i) {
        if (!masked[i] && pixels[i] < visibleUse.size()) {
            ++visibleUse[pixels[i]];
        }
    }
    // The last of the least used: the table is sorted by use, so ties go to the rarest.
    int victim = 0;
    for (int k = 1; k < colors.Count(); ++k) {
        if (visibleUse[static_cast<std::size_t>(k)] <=
            visibleUse[static_cast<std::size_t>(victim)]) {
            victim = k;
        }
    }
    int nearest = victim == 0 ? 1 : 0;
    for (int k = 0; k < colors.Count(); ++k) {
        if (k != victim && SquaredDistance(colors.ColorAt(k), colors.ColorAt(victim)) <
                               SquaredDistance(colors.ColorAt(nearest), colors.ColorAt(victim))) {
            nearest = k;
        }
    }
    // Deleting the entry moves every later one down by one.
    const int replacement = nearest > victim ? nearest - 1 : nearest;
    for (std::size_t i = 0; i < masked.size(); ++i) {
        if (pixels[i] == victim) {
            pixels[i] = static_cast<std::uint8_t>(replacement);
        } else if (pixels[i] > victim) {
            --pixels[i];
        }
    }
    colors.DeleteColor(victim);
}

}  // namespace

void ApplyTransparencyMask(TGIFSubImage& frame, const TBitmap& mask) {
    const std::vector<bool> masked = MaskedPixels(frame, mask);
    TGIFLocalColorMap& colors = frame.LocalColors();
    colors.CompactColors();
    if (colors.Count() == 0 || std::find(masked.begin(), masked.end(), true) == masked.end()) {
        return;
    }
    if (colors.Count() == TGIFColorMap::MaxColors) {
        FreeLeastVisibleEntry(frame, masked);
    }
    const int transparent = colors.AddColor(clBlack);
    std::uint8_t* pixels = frame.PixelData();
    for (std::size_t i = 0; i < masked.size(); ++i) {
        if (masked[i]) {
            pixels[i] = static_cast<std::uint8_t>(transparent);
        }
    }
    auto extension = std::make_unique<TGIFGraphicControlExtension>(frame);
    extension->SetTransparentFlag(true);
    extension->SetTransparentIndex(static_cast<std::uint8_t>(transparent));
    frame.FrameExtensions().Append(std::move(extension));
}

}  // namespace pixmoor
