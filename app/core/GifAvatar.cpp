#include "app/core/GifAvatar.h"

#include <optional>

#include "app/core/FittedPalette.h"
#include "app/core/GifAlpha.h"
#include "app/core/PictureFormats.h"
#include "app/core/SizeTrial.h"
#include "gif/colour/ColorReduction.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/colour/TransparencyMask.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// Crop, clean up, compact the colour table and reduce its colours: the optimizer's work
// groups for a single-frame avatar.
constexpr TTidyOptions AvatarTidyOptions = toCrop | toCleanup | toColorTable | toReduceColors;

void TidyAvatar(TGIFImage& gif) {
    Tidy(gif, AvatarTidyOptions, TReductionKind::rkOctree, TDitherKind::dkNearest, FullOctreeDepth);
}

// Marks the clear pixels of an avatar with alpha on the frame made from its 24-bit copy.
void MarkAlphaClear(TGIFImage& gif, const TBitmap& avatar) {
    if (HasAlpha(avatar)) {
        ApplyTransparencyMask(gif.Frames().ItemAt(0), GifClearMask(avatar));
    }
}

// The avatar with a palette of that many of its colours. The transparent pixels are
// marked from the avatar itself, not from its reduced copy, where every pixel mapped to
// the transparent colour's entry would vanish with them.
void ImportWithColors(TGIFImage& gif, const TBitmap& avatar, const TBitmap& source, int colors) {
    const TPalette palette = FittedPalette(avatar, colors);
    const std::unique_ptr<TBitmap> reduced = MakeIndexedBitmap(
        source, TReductionKind::rkGivenPalette, TDitherKind::dkNearest, FullOctreeDepth, palette);
    gif.Assign(*reduced);
    if (avatar.Transparent()) {
        ApplyTransparencyMask(gif.Frames().ItemAt(0), avatar.MaskBitmap());
    }
    MarkAlphaClear(gif, avatar);
    TidyAvatar(gif);
}

void ImportByQuality(TGIFImage& gif, const TBitmap& avatar, const TBitmap& source, int quality) {
    const bool tidied = quality <= HighestTidiedGifQuality;
    if (!tidied) {
        gif.ReductionKind = TReductionKind::rkOctree;
    }
    gif.Assign(source);
    MarkAlphaClear(gif, avatar);
    if (tidied) {
        TidyAvatar(gif);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeGifAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    // A GIF holds no alpha: its colours come from the avatar's 24-bit copy and its clear
    // pixels from the alpha (MarkClear).
    std::optional<TBitmap> colours;
    const TBitmap& source = HasAlpha(avatar) ? colours.emplace(GifColours(avatar)) : avatar;
    if (encoding.Colors > 0) {
        ImportWithColors(gif, avatar, source, encoding.Colors);
    } else {
        ImportByQuality(gif, avatar, source, encoding.Quality);
    }
    return SavedBytes(gif);
}

std::optional<TFittedAvatar> FitGifToBytes(TSizeTrial& trial, const TAvatarEncoding& asked) {
    const bool cubeAsked = asked.Quality <= HighestTidiedGifQuality;
    TAvatarEncoding otherRule = asked;
    otherRule.Quality = cubeAsked ? FullQuality : HighestTidiedGifQuality;
    for (const TAvatarEncoding& rule : {asked, otherRule}) {
        if (std::optional<TFittedAvatar> fitted = trial.Try(rule)) {
            return fitted;
        }
    }
    return FitColorsToBytes(trial, asked);
}

TBitmap GifAvatarAsSaved(const TBitmap& avatar, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream file(bytes);
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& gif = *made;
    gif.LoadFromStream(file);
    TBitmap shown;
    shown.Assign(gif);
    if (HasAlpha(avatar)) {
        ShowGifClear(shown, avatar);
    } else if (avatar.Transparent()) {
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
