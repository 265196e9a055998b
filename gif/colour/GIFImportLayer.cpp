#include "gif/colour/GIFImportLayer.h"

#include <memory>

#include "gif/colour/BitmapImport.h"
#include "gif/colour/GraphicImport.h"
#include "gif/model/GIFImporter.h"
#include "platform/Bitmap.h"

namespace pixmoor {

namespace {

class TGIFImportLayer : public TGIFImporter {
public:
    void Import(TGIFSubImage& frame, const TGraphic& graphic) override {
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
            ImportBitmap(frame, *bitmap);
        } else {
            ImportGraphic(frame, graphic);
        }
    }
};

}  // namespace

void RegisterGIFImport() {
    InstallGIFImporter(std::make_unique<TGIFImportLayer>());
}

void UnregisterGIFImport() {
    InstallGIFImporter(nullptr);
}

}  // namespace pixmoor
