#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace pixmoor {

// The file-type key: the file name's extension, dot included, upper-cased and cut to
// five characters (".JPEG" is the only key that needs all five).
std::string FileTypeKey(const std::string& fileName);

// True for the keys of the source types the wizard accepts.
bool IsSourceKey(const std::string& key);

// What loading a source found besides its pixels.
struct TSourceReport {
    // For a GIF source: whether any frame of the file is transparent, which decides
    // whether the preview is. Other sources leave it empty.
    std::optional<bool> GifTransparent;
    // Damage the decoder worked around (a JPEG cut short, a GIF with a stray block), in
    // the decoder's words.
    std::vector<std::string> Warnings;
};

// How sources are loaded.
struct TSourceOptions {
    // Whether a photo that says it was taken turned or mirrored (a JPEG's EXIF tag, the
    // rotation of an AVIF or HEIC) is made upright.
    bool AutoOrient = true;
};

// The loaders: each fills the working bitmap from the file and reports failure only by
// raising. Those that can meet more than pixels tell it in the report when given one.
bool LoadBmpSource(TBitmap& bitmap, const std::string& fileName);
// Decodes the whole JPEG file through TJPEGImage, then turns it upright by its EXIF
// orientation when the options say so.
bool LoadJpegSource(TBitmap& bitmap, const std::string& fileName, TSourceReport* report = nullptr,
                    const TSourceOptions& options = {});
// The GIF's first frame as composed for its logical screen.
bool LoadGifSource(TBitmap& bitmap, const std::string& fileName, TSourceReport* report = nullptr);
// Icons and metafiles: the picture drawn at its natural size on a new white bitmap in
// the screen's format, so transparent and unpainted parts stay white. A metafile whose
// drawing stopped at the player's budget tells so in the report.
bool LoadPictureSource(TBitmap& bitmap, const std::string& fileName,
                       TSourceReport* report = nullptr);

// Loads a source into the working bitmap by its file-type key, as the wizard's
// conversion does. Returns false when no loader takes the key.
bool LoadSourceBitmap(TBitmap& bitmap, const std::string& fileName, TSourceReport* report = nullptr,
                      const TSourceOptions& options = {});

}  // namespace pixmoor
