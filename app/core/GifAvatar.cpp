#include "app/core/GifAvatar.h"

#include <set>

#include "app/core/FittedPalette.h"
#include "app/core/PictureFormats.h"
#include "app/core/SizeTrial.h"
#include "gif/colour/ColorReduction.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/colour/TransparencyMask.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr int FullOctreeDepth = 8;
// Crop, clean up, compact the colour table and reduce its colours: the optimizer's work
// groups for a single-frame avatar.
constexpr TTidyOptions AvatarTidyOptions = toCrop | toCleanup | toColorTable | toReduceColors;

void TidyAvatar(TGIFImage& gif) {
    Tidy(gif, AvatarTidyOptions, TReductionKind::rkOctree, TDitherKind::dkNearest, FullOctreeDepth);
}

// The avatar with a palette of that many of its colours. The transparent pixels are
// marked from the avatar itself, not from its reduced copy, where every pixel mapped to
// the transparent colour's entry would vanish with them.
void ImportWithColors(TGIFImage& gif, const TBitmap& avatar, int colors) {
    const TPalette palette = FittedPalette(avatar, colors);
    const std::unique_ptr<TBitmap> reduced = MakeIndexedBitmap(
        avatar, TReductionKind::rkGivenPalette, TDitherKind::dkNearest, FullOctreeDepth, palette);
    gif.Assign(*reduced);
    if (avatar.Transparent()) {
        ApplyTransparencyMask(gif.Frames().ItemAt(0), avatar.MaskBitmap());
    }
}

void ImportByQuality(TGIFImage& gif, const TBitmap& avatar, int quality) {
    const bool tidied = quality <= HighestTidiedGifQuality;
    if (!tidied) {
        gif.ReductionKind = TReductionKind::rkOctree;
    }
    gif.Assign(avatar);
    if (tidied) {
        TidyAvatar(gif);
    }
}

// The distinct colours of the file as a viewer shows it, transparency not counted.
int ShownColors(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes) {
    const TBitmap shown = GifAvatarAsSaved(avatar, bytes);
    std::set<TColor> colors;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (!avatar.Transparent() || avatar.Pixel(x, y) != avatar.TransparentColor()) {
                colors.insert(shown.Pixel(x, y));
            }
        }
    }
    return static_cast<int>(colors.size());
}

// Fewer colours give a smaller file on the whole but not strictly, so trying every count
// would be the only exact search. Halving the distance between a count that fits and one
// that does not finds a count that fits while the next one up does not, in eight
// encodings instead of 256.
std::optional<TFittedAvatar> FitGifColors(TSizeTrial& trial, int quality) {
    const auto withColors = [&](int colors) {
        return trial.Try({TAvatarFormat::Gif, quality, colors});
    };
    if (std::optional<TFittedAvatar> all = withColors(FullGifColors)) {
        return all;
    }
    std::optional<TFittedAvatar> best = withColors(1);
    int fits = 1;
    int fails = FullGifColors;
    while (best && fails - fits > 1) {
        const int middle = fits + (fails - fits) / 2;
        if (std::optional<TFittedAvatar> fitted = withColors(middle)) {
            best = std::move(fitted);
            fits = middle;
        } else {
            fails = middle;
        }
    }
    if (best) {
        best->ShownColors = ShownColors(trial.Avatar(), best->Bytes);
    }
    return best;
}

}  // namespace

std::vector<std::uint8_t> EncodeGifAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    if (encoding.Colors > 0) {
        ImportWithColors(gif, avatar, encoding.Colors);
        TidyAvatar(gif);
    } else {
        ImportByQuality(gif, avatar, encoding.Quality);
    }
    return SavedBytes(gif);
}

std::optional<TFittedAvatar> FitGifToBytes(TSizeTrial& trial, const TAvatarEncoding& asked) {
    const bool cubeAsked = asked.Quality <= HighestTidiedGifQuality;
    const TAvatarEncoding otherRule{TAvatarFormat::Gif,
                                    cubeAsked ? FullQuality : HighestTidiedGifQuality};
    for (const TAvatarEncoding& rule : {asked, otherRule}) {
        if (std::optional<TFittedAvatar> fitted = trial.Try(rule)) {
            return fitted;
        }
    }
    return FitGifColors(trial, asked.Quality);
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
