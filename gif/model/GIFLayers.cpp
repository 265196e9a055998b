/*
 * Bundles a rendering layer and an importer in one shared object, whose picture class makes
 * documents holding that same object.
 */
#include "gif/model/GIFLayers.h"

#include "gif/model/GIFImage.h"

namespace pixmoor {

std::shared_ptr<const TGIFLayers> TGIFLayers::Make(std::unique_ptr<const TGIFRendering> rendering,
                                                   std::unique_ptr<const TGIFImporter> importer) {
    return std::make_shared<TGIFLayers>(MadeShared{}, std::move(rendering), std::move(importer));
}

TGIFLayers::TGIFLayers(MadeShared, std::unique_ptr<const TGIFRendering> rendering,
                       std::unique_ptr<const TGIFImporter> importer)
    : m_rendering(std::move(rendering)),
      m_importer(std::move(importer)),
      m_pictureClass{TGIFImage::Class.Name,
                     [this] { return std::make_unique<TGIFImage>(shared_from_this()); }} {}

}  // namespace pixmoor
