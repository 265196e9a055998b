#include "GIFTestDocuments.h"

#include <algorithm>
#include <memory>

#include "gif/colour/GIFImportLayer.h"
#include "gif/model/GIFGraphicControlExtension.h"

namespace pixmoor::test {

ImportLayerScope::ImportLayerScope() {
    RegisterGIFImport();
}

ImportLayerScope::~ImportLayerScope() {
    UnregisterGIFImport();
}

TGIFSubImage& AddFrame(TGIFImage& document, const FrameSpec& spec) {
    auto owned = std::make_unique<TGIFSubImage>(&document);
    TGIFSubImage& frame = *owned;
    frame.SetFrameBounds(
        static_cast<std::uint16_t>(spec.Left), static_cast<std::uint16_t>(spec.Top),
        static_cast<std::uint16_t>(spec.Width), static_cast<std::uint16_t>(spec.Height));
    std::copy(spec.Pixels.begin(), spec.Pixels.end(), frame.PixelData());
    for (TColor color : spec.Colors) {
        frame.LocalColors().AddColor(color);
    }
    document.Add(std::move(owned));
    if (spec.Transparent || spec.Delay != 0 || spec.Disposal != 0) {
        auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
        control->SetDelay(spec.Delay);
        control->SetDisposalMethod(spec.Disposal);
        if (spec.Transparent) {
            control->SetTransparentFlag(true);
            control->SetTransparentIndex(*spec.Transparent);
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

std::vector<ProgressReport>& RecordProgress(TGIFImage& document,
                                            std::vector<ProgressReport>& reports) {
    document.OnProgress = [&reports](TObject&, TProgressStage stage, std::uint8_t percent, bool,
                                     const TRect&, const std::string& message) {
        reports.push_back({stage, percent, message});
    };
    return reports;
}

}  // namespace pixmoor::test
