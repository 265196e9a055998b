#pragma once

#include <memory>

namespace pixmoor {

class TGraphic;
class TGIFSubImage;

// What a frame hands to the colour layer, which sits above the model and installs itself
// at start-up: turning a platform graphic into the frame's indices and colour table.
// Until one is installed, assigning a graphic to a frame raises EInvalidGraphicOperation.
class TGIFImporter {
public:
    virtual ~TGIFImporter() = default;

    // Replaces the frame's content with the graphic, reduced with the settings of the
    // frame's document.
    virtual void Import(TGIFSubImage& frame, const TGraphic& graphic) = 0;
};

// Installs the importer for the whole process (null removes it).
void InstallGIFImporter(std::unique_ptr<TGIFImporter> importer);
// The installed importer; raises EInvalidGraphicOperation when there is none.
TGIFImporter& RequireGIFImporter();

}  // namespace pixmoor
