#include "app/core/AvatarSaving.h"

#include "app/core/SourceLoading.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFImage.h"
#include "jpeg/JPEGImage.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

// Crop, clean up, compact the colour table and reduce its colours: the optimizer's work
// groups for a single-frame avatar.
constexpr TTidyOptions AvatarTidyOptions = toCrop | toCleanup | toColorTable | toReduceColors;
constexpr int TidyDepth = 8;

void SaveJpegAvatar(const TBitmap& avatar, const std::string& fileName, int quality) {
    TJPEGImage jpeg;
    jpeg.Assign(avatar);
    jpeg.SetQuality(quality);
    jpeg.SaveToFile(fileName);
}

void SaveGifAvatar(const TBitmap& avatar, const std::string& fileName, int quality) {
    TGIFImage gif;
    const bool tidied = quality <= HighestTidiedGifQuality;
    if (!tidied) {
        gif.ReductionKind = TReductionKind::rkOctree;
    }
    gif.Assign(avatar);
    if (tidied) {
        Tidy(gif, AvatarTidyOptions, TReductionKind::rkOctree, TDitherKind::dkNearest, TidyDepth);
    }
    gif.SaveToFile(fileName);
}

}  // namespace

bool IsAvatarKey(const std::string& key) {
    return key == ".JPG" || key == ".JPEG" || key == ".GIF";
}

std::string UnsupportedTypeMessage(const std::string& key) {
    return "\"" + key + "\" Is not a supported file type";
}

void SaveAvatarFile(const TBitmap& avatar, const std::string& fileName, int quality) {
    const std::string key = FileTypeKey(fileName);
    if (key == ".GIF") {
        SaveGifAvatar(avatar, fileName, quality);
    } else if (IsAvatarKey(key)) {
        SaveJpegAvatar(avatar, fileName, quality);
    } else {
        throw EInvalidGraphic(UnsupportedTypeMessage(key));
    }
}

}  // namespace pixmoor
