#include "app/core/GifAvatar.h"

#include "app/core/PictureFormats.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr int LowestOctreeDepth = 1;
// Crop, clean up, compact the colour table and reduce its colours: the optimizer's work
// groups for a single-frame avatar.
constexpr TTidyOptions AvatarTidyOptions = toCrop | toCleanup | toColorTable | toReduceColors;

}  // namespace

std::vector<std::uint8_t> EncodeGifAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    const bool tidied = encoding.Quality <= HighestTidiedGifQuality;
    if (!tidied) {
        gif.ReductionKind = TReductionKind::rkOctree;
        gif.ReductionDepth = encoding.OctreeDepth;
    }
    gif.Assign(avatar);
    if (tidied) {
        Tidy(gif, AvatarTidyOptions, TReductionKind::rkOctree, TDitherKind::dkNearest,
             FullOctreeDepth);
    }
    return SavedBytes(gif);
}

std::vector<TAvatarEncoding> GifSizeSteps(const TAvatarEncoding& asked) {
    const TAvatarEncoding octree{TAvatarFormat::Gif, 100, FullOctreeDepth};
    const TAvatarEncoding cube{TAvatarFormat::Gif, HighestTidiedGifQuality, FullOctreeDepth};
    const bool cubeAsked = asked.Quality <= HighestTidiedGifQuality;
    std::vector<TAvatarEncoding> steps{cubeAsked ? cube : octree, cubeAsked ? octree : cube};
    for (int depth = FullOctreeDepth - 1; depth >= LowestOctreeDepth; --depth) {
        steps.push_back({TAvatarFormat::Gif, 100, depth});
    }
    return steps;
}

TBitmap GifAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream file(bytes);
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    gif.LoadFromStream(file);
    TBitmap shown;
    shown.Assign(gif);
    if (avatar.Transparent()) {
        // The file holds the pixels of the transparent colour as its transparent entry,
        // whose own colour means nothing; they are shown in the avatar's colour again.
        const TColor clear = avatar.TransparentColor();
        shown.SetPixelFormat(TPixelFormat::pf24bit);
        for (int y = 0; y < avatar.Height(); ++y) {
            for (int x = 0; x < avatar.Width(); ++x) {
                if (avatar.Pixel(x, y) == clear) {
                    shown.SetPixel(x, y, clear);
                }
            }
        }
        shown.SetTransparentMode(TTransparentMode::tmFixed);
        shown.SetTransparentColor(clear);
        shown.SetTransparent(true);
    }
    return shown;
}

}  // namespace pixmoor
