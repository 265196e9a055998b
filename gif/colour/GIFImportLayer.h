#pragma once

namespace pixmoor {

// Installs the bitmap and graphic import of this layer as the GIF model's importer, so
// that assigning a bitmap, icon or metafile to a GIF document or frame converts it.
void RegisterGIFImport();
void UnregisterGIFImport();

}  // namespace pixmoor
