/*
 * Builds frames for tests straight into a document's frame list and reads pixels and colour tables
 * back as plain vectors. AddFrame appends the frame first, then sets its colours, its bounds, its
 * pixels and, if needed, a graphic control extension on the frame the document already holds.
 */
#include "tests/gif/model/GIFTestFrames.h"

#include <algorithm>
#include <memory>

#include "gif/model/GIFGraphicControlExtension.h"

namespace pixmoor::test {

TGIFSubImage& AddFrame(TGIFImage& document, const FrameSpec& spec) {
    auto owned = std::make_unique<TGIFSubImage>(&document);
    TGIFSubImage& frame = *owned;
    document.Frames().Append(std::move(owned));
    for (const TColor color : spec.Colors) {
        frame.LocalColors().AddColor(color);
    }
    // The frame is sized and placed before its pixels are copied; each value is cast to 16 bits,
    // so values outside 0 to 65535 wrap.
    frame.SetFrameBounds(
        static_cast<std::uint16_t>(spec.Left), static_cast<std::uint16_t>(spec.Top),
        static_cast<std::uint16_t>(spec.Width), static_cast<std::uint16_t>(spec.Height));
    // spec.Pixels must not hold more than Width * Height bytes.
    std::copy(spec.Pixels.begin(), spec.Pixels.end(), frame.PixelData());
    // The extension is added only when one of its values differs from the default, so plain frames
    // carry no extension.
    if (spec.Transparent || spec.Delay != 0 || spec.Disposal != 0) {
        auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
        control->SetDelay(spec.Delay);
        control->SetDisposalMethod(spec.Disposal);
        if (spec.Transparent) {
            control->SetTransparentIndex(*spec.Transparent);
            control->SetTransparentFlag(true);
        }
        frame.FrameExtensions().Append(std::move(control));
    }
    return frame;
}

std::vector<std::uint8_t> FramePixels(const TGIFSubImage& frame) {
    return {frame.PixelData(), frame.PixelData() + frame.DataSize()};
}

std::vector<TColor> TableColors(const TGIFColorMap& table) {
    std::vector<TColor> colors;
    for (const TGIFColor& entry : table.Entries()) {
        colors.push_back(RGB(entry.Red, entry.Green, entry.Blue));
    }
    return colors;
}

// Appends to the table the document already holds; it is not cleared first.
void SetGlobalColors(TGIFImage& document, const std::vector<TColor>& colors) {
    for (const TColor color : colors) {
        document.GlobalColors().AddColor(color);
    }
}

}  // namespace pixmoor::test
