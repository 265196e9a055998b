#pragma once

namespace pixmoor {

class TGraphic;
class TGIFSubImage;

// What a frame hands to the colour layer, which sits above the model: turning a platform
// graphic into the frame's indices and colour table. A document without one refuses to
// import graphics with EInvalidGraphicOperation.
class TGIFImporter {
public:
    virtual ~TGIFImporter() = default;

    // Replaces the frame's content with the graphic, reduced with the settings of the
    // frame's document.
    virtual void Import(TGIFSubImage& frame, const TGraphic& graphic) const = 0;
};

}  // namespace pixmoor
