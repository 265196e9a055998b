#pragma once

#include "formats/DecodedGraphic.h"

namespace pixmoor {

// An AVIF picture, decoded by libavif: its primary picture at 8 bits per channel, drawn on
// white where it has alpha, and turned upright by its rotation and mirroring properties
// unless auto-orientation is off.
class TAVIFImage : public TDecodedGraphic {
public:
    static const TGraphicClass Class;

    std::string_view ClassName() const override { return "TAVIFImage"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

protected:
    const char* FormatName() const override { return "AVIF"; }
    TBitmap Decode(std::span<const std::uint8_t> file, bool autoOrient) const override;
};

}  // namespace pixmoor
