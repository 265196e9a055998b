#pragma once

#include <memory>

#include "gif/model/GIFImporter.h"
#include "gif/model/GIFRenderer.h"
#include "platform/Graphic.h"

namespace pixmoor {

// The layers above the model that a document works with: the rendering layer, which draws
// it, and the colour layer, which imports graphics into its frames. The model knows them
// only through these interfaces. Whoever wires the program makes one TGIFLayers at
// start-up and hands it to every document it makes, directly or through PictureClass,
// the picture class registered for GIF files; documents share it and keep it alive, so
// a document never outlives the layers it draws with. Either layer may be missing: a
// document without rendering raises EInvalidGraphicOperation when drawn or copied into a
// bitmap, one without import when given a graphic.
class TGIFLayers : public std::enable_shared_from_this<TGIFLayers> {
public:
    static std::shared_ptr<const TGIFLayers> Make(std::unique_ptr<const TGIFRendering> rendering,
                                                  std::unique_ptr<const TGIFImporter> importer);

    const TGIFRendering* Rendering() const { return m_rendering.get(); }
    const TGIFImporter* Importer() const { return m_importer.get(); }
    // The picture class whose documents are wired with these layers; a picture holder
    // also copies documents through it.
    const TGraphicClass& PictureClass() const { return m_pictureClass; }

private:
    struct MadeShared {};

public:
    TGIFLayers(MadeShared, std::unique_ptr<const TGIFRendering> rendering,
               std::unique_ptr<const TGIFImporter> importer);

private:
    std::unique_ptr<const TGIFRendering> m_rendering;
    std::unique_ptr<const TGIFImporter> m_importer;
    TGraphicClass m_pictureClass;
};

}  // namespace pixmoor
