/*
 * Hands a graphic to the bitmap import when it is a TBitmap and to the generic graphic import
 * otherwise.
 */
#include "gif/colour/GIFImportLayer.h"

#include "gif/colour/BitmapImport.h"
#include "gif/colour/GraphicImport.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// dynamic_cast also accepts subclasses of TBitmap.
void TGIFImportLayer::Import(TGIFSubImage& frame, const TGraphic& graphic) const {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        ImportBitmap(frame, *bitmap);
    } else {
        ImportGraphic(frame, graphic);
    }
}

}  // namespace pixmoor
