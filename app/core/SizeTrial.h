#pragma once

#include <cstddef>
#include <limits>
#include <optional>

#include "app/core/AvatarFormats.h"

namespace pixmoor {

// Encodes one avatar in candidate encodings against a byte limit, remembering the smallest
// file met on the way, which is what a refusal names when nothing fits.
class TSizeTrial {
public:
    TSizeTrial(const TBitmap& avatar, std::size_t maxBytes) : m_avatar(avatar), m_max(maxBytes) {}

    // The encoding with its file when the file fits, else nothing.
    std::optional<TFittedAvatar> Try(const TAvatarEncoding& encoding);
    std::size_t Smallest() const { return m_smallest; }
    const TBitmap& Avatar() const { return m_avatar; }

private:
    const TBitmap& m_avatar;
    std::size_t m_max;
    std::size_t m_smallest = std::numeric_limits<std::size_t>::max();
};

// For a byte limit on a format whose size follows its quality (JPEG, WebP): the highest
// quality up to the asked one whose file fits.
std::optional<TFittedAvatar> FitQualityToBytes(TSizeTrial& trial, const TAvatarEncoding& asked);
// The same for a WebP, whose alpha is then coded at the same quality when the highest
// quality that fits with the alpha kept whole does not exist.
std::optional<TFittedAvatar> FitWebpToBytes(TSizeTrial& trial, const TAvatarEncoding& asked);

// For a byte limit on a format of a palette (GIF, PNG): the most colours up to 256 whose
// file fits, each tried as the base encoding with that many Colors.
std::optional<TFittedAvatar> FitColorsToBytes(TSizeTrial& trial, const TAvatarEncoding& base);

}  // namespace pixmoor
