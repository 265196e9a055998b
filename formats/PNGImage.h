#pragma once

#include "formats/DecodedGraphic.h"

namespace pixmoor {

// A PNG picture, decoded by libspng: every bit depth and colour type, interlaced or not,
// with its transparency (alpha or tRNS) kept as alpha. Gamma and colour profiles are
// left alone, as most viewers leave them.
class TPNGImage : public TDecodedGraphic {
public:
    static const TGraphicClass Class;

    std::string_view ClassName() const override { return "TPNGImage"; }
    const TGraphicClass& GraphicClass() const override { return Class; }

protected:
    const char* FormatName() const override { return "PNG"; }
    TBitmap Decode(std::span<const std::uint8_t> file, bool autoOrient) const override;
};

}  // namespace pixmoor
