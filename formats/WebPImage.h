#pragma once

#include "formats/DecodedGraphic.h"

namespace pixmoor {

// A WebP picture, decoded by libwebp, lossy or lossless; an animated one shows its first
// frame as composed on its canvas. Transparency is kept as alpha.
class TWebPImage : public TDecodedGraphic {
public:
    static const TGraphicClass Class;

    std::string_view ClassName() const override { return "TWebPImage"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

protected:
    const char* FormatName() const override { return "WebP"; }
    TBitmap Decode(std::span<const std::uint8_t> file, bool autoOrient) const override;
};

}  // namespace pixmoor
