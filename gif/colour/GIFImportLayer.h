#pragma once

#include "gif/model/GIFImporter.h"

namespace pixmoor {

// The bitmap and graphic import of this layer, given to documents as their importer
// (TGIFLayers), so that assigning a bitmap, icon or metafile to a GIF document or frame
// converts it.
class TGIFImportLayer : public TGIFImporter {
public:
    void Import(TGIFSubImage& frame, const TGraphic& graphic) const override;
};

}  // namespace pixmoor
