#pragma once

#include "formats/DecodedGraphic.h"

namespace pixmoor {

// A HEIC (or other HEIF) picture, decoded by libheif: its primary picture at 8 bits per
// channel, kept with its alpha, and turned upright by its rotation and
// mirroring properties unless auto-orientation is off.
class THEIFImage : public TDecodedGraphic {
public:
    static const TGraphicClass Class;

    std::string_view ClassName() const override { return "THEIFImage"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

protected:
    const char* FormatName() const override { return "HEIC"; }
    TBitmap Decode(std::span<const std::uint8_t> file, bool autoOrient) const override;
};

}  // namespace pixmoor
