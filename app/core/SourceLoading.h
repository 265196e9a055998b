#pragma once

#include <optional>
#include <string>

#include "platform/Bitmap.h"

namespace pixmoor {

// The file-type key: the file name's extension, dot included, upper-cased and cut to
// five characters (".JPEG" is the only key that needs all five).
std::string FileTypeKey(const std::string& fileName);

// True for the keys of the source types the wizard accepts.
bool IsSourceKey(const std::string& key);

// The loaders: each fills the working bitmap from the file and reports failure only by
// raising.
bool LoadBmpSource(TBitmap& bitmap, const std::string& fileName);
// Decodes the whole JPEG file through TJPEGImage.
bool LoadJpegSource(TBitmap& bitmap, const std::string& fileName);
// The GIF's first frame as composed for its logical screen; `transparent` tells whether
// any frame of the file is transparent, which decides whether the preview is.
bool LoadGifSource(TBitmap& bitmap, const std::string& fileName, bool& transparent);
// Icons and metafiles: the picture drawn at its natural size on a new white bitmap in
// the screen's format, so transparent and unpainted parts stay white.
bool LoadPictureSource(TBitmap& bitmap, const std::string& fileName);

// Loads a source into the working bitmap by its file-type key, as the wizard's
// conversion does. Returns false when no loader takes the key. For a GIF source,
// `gifTransparent` (when given) receives whether any frame of the file is transparent;
// other sources leave it empty, as they leave the preview's transparency alone.
bool LoadSourceBitmap(TBitmap& bitmap, const std::string& fileName,
                      std::optional<bool>* gifTransparent = nullptr);

}  // namespace pixmoor
