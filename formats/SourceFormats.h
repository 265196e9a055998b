#pragma once

#include <string>

#include "platform/Bitmap.h"
#include "platform/Graphic.h"

namespace pixmoor {

// The picture formats of this library with the picture machinery: PNG, WebP, AVIF and
// HEIC (also under the extension .heif). Registered after the others, so the open
// dialog's filter lists them first. Unregistering undoes it.
void RegisterSourceFormats();
void UnregisterSourceFormats();

// The class that decodes files of a file-type key (".PNG", ".WEBP", ".AVIF", ".HEIC",
// ".HEIF"), or null for any other key.
const TGraphicClass* FindSourceFormat(const std::string& key);

// Loads a file of one of those keys into the working bitmap: the picture at 24 bits,
// at 24 bits or, with its alpha, at 32 (KeepingAlpha), upright when autoOrient is on. Raises what
// the decoder raises.
void LoadDecodedSource(TBitmap& bitmap, const std::string& fileName, const std::string& key,
                       bool autoOrient);

}  // namespace pixmoor
