#include "app/core/SizeTrial.h"

#include <algorithm>
#include <set>

#include "app/core/GifAlpha.h"

namespace pixmoor {

namespace {

constexpr int LowestQuality = 1;

// The distinct colours of the file as a viewer shows it, the pixels a GIF makes clear not
// counted.
int ShownColors(const TBitmap& avatar, const TFittedAvatar& fitted) {
    const TBitmap shown = AvatarOutputFormat(fitted.Encoding.Format).AsSaved(avatar, fitted.Bytes);
    std::set<TColor> colors;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (!IsGifClear(avatar, x, y)) {
                colors.insert(shown.Pixel(x, y));
            }
        }
    }
    return static_cast<int>(colors.size());
}

}  // namespace

std::optional<TFittedAvatar> TSizeTrial::Try(const TAvatarEncoding& encoding) {
    std::vector<std::uint8_t> bytes =
        AvatarOutputFormat(encoding.Format).Encode(m_avatar, encoding);
    m_smallest = std::min(m_smallest, bytes.size());
    if (bytes.size() > m_max) {
        return std::nullopt;
    }
    return TFittedAvatar{encoding, std::move(bytes)};
}

namespace {

// Size does not fall strictly with quality, so every quality below the asked one is tried
// in turn; an avatar of at most 150 x 150 encodes in a millisecond or two. At quality
// sets it in the candidate.
template <class AtQuality>
std::optional<TFittedAvatar> FitQualityDown(TSizeTrial& trial, const TAvatarEncoding& asked,
                                            AtQuality atQuality) {
    for (int quality = asked.Quality; quality >= LowestQuality; --quality) {
        TAvatarEncoding candidate = asked;
        atQuality(candidate, quality);
        if (std::optional<TFittedAvatar> fitted = trial.Try(candidate)) {
            return fitted;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TFittedAvatar> FitQualityToBytes(TSizeTrial& trial, const TAvatarEncoding& asked) {
    return FitQualityDown(
        trial, asked, [](TAvatarEncoding& candidate, int quality) { candidate.Quality = quality; });
}

// A soft edge's alpha, kept whole, can cost more than all the colours of a small avatar,
// so when nothing fits that way the alpha follows the quality down too.
std::optional<TFittedAvatar> FitWebpToBytes(TSizeTrial& trial, const TAvatarEncoding& asked) {
    if (std::optional<TFittedAvatar> fitted = FitQualityToBytes(trial, asked)) {
        return fitted;
    }
    if (!HasAlpha(trial.Avatar())) {
        return std::nullopt;
    }
    return FitQualityDown(trial, asked, [](TAvatarEncoding& candidate, int quality) {
        candidate.Quality = quality;
        candidate.AlphaQuality = quality;
    });
}

// Fewer colours give a smaller file on the whole but not strictly, so trying every count
// would be the only exact search. Halving the distance between a count that fits and one
// that does not finds a count that fits while the next one up does not, in eight
// encodings instead of 256.
std::optional<TFittedAvatar> FitColorsToBytes(TSizeTrial& trial, const TAvatarEncoding& base) {
    const auto withColors = [&](int colors) {
        TAvatarEncoding candidate = base;
        candidate.Colors = colors;
        return trial.Try(candidate);
    };
    std::optional<TFittedAvatar> best = withColors(FullGifColors);
    int fits = FullGifColors;
    int fails = FullGifColors;
    if (!best) {
        best = withColors(1);
        fits = 1;
    }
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
        best->ShownColors = ShownColors(trial.Avatar(), *best);
    }
    return best;
}

}  // namespace pixmoor
