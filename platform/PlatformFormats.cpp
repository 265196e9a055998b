/*
 * Registers the metafile, icon and bitmap classes by extension, with bitmaps also for CF_BITMAP.
 * Unregistering goes by class, so the metafile class registered under both wmf and emf is
 * unregistered once.
 */
#include "platform/PlatformFormats.h"

#include "platform/Bitmap.h"
#include "platform/FileFormats.h"
#include "platform/icon/Icon.h"
#include "platform/metafile/Metafile.h"

namespace pixmoor {

void RegisterPlatformFormats() {
    RegisterFileFormat("wmf", "Metafiles", TMetafile::Class);
    RegisterFileFormat("emf", "Enhanced Metafiles", TMetafile::Class);
    RegisterFileFormat("ico", "Icons", TIcon::Class);
    RegisterFileFormat("bmp", "Bitmaps", TBitmap::Class);
    RegisterClipboardGraphicClass(CF_BITMAP, TBitmap::Class);
}

void UnregisterPlatformFormats() {
    UnregisterGraphicClass(TBitmap::Class);
    UnregisterGraphicClass(TIcon::Class);
    UnregisterGraphicClass(TMetafile::Class);
}

}  // namespace pixmoor
