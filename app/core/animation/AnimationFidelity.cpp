#include "app/core/animation/AnimationFidelity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pixmoor {

namespace {

constexpr int White = 255;

// Each index's colour as it shows on white, red, green and blue.
std::vector<std::array<int, 3>> ShownColors(const TIndexedAnimation& indexed) {
    std::vector<std::array<int, 3>> shown(256, {White, White, White});
    for (std::size_t i = 0; i < indexed.Colors.Count(); ++i) {
        shown[i] = {indexed.Colors[i].peRed, indexed.Colors[i].peGreen, indexed.Colors[i].peBlue};
    }
    return shown;
}

// The squared differences between what the wanted frame shows and the indexed picture.
std::int64_t SquaredError(const TAvatarFrame& wanted, const std::vector<std::uint8_t>& indices,
                          const std::vector<std::array<int, 3>>& shown) {
    std::int64_t squares = 0;
    const std::uint8_t* seen = wanted.Seen.data();
    for (const std::uint8_t index : indices) {
        const std::array<int, 3>& color = shown[index];
        for (int channel = 0; channel < 3; ++channel, ++seen) {
            const int difference = *seen - color[static_cast<std::size_t>(channel)];
            squares += difference * difference;
        }
    }
    return squares;
}

double Psnr(double squares, std::size_t samples) {
    if (squares == 0) {
        return MaxPsnr;
    }
    return std::min(MaxPsnr,
                    10 * std::log10(255.0 * 255.0 * static_cast<double>(samples) / squares));
}

}  // namespace

double MeanPsnr(const TAvatarAnimation& wanted, const std::vector<std::size_t>& kept,
                const TIndexedAnimation& indexed) {
    const std::vector<std::array<int, 3>> shown = ShownColors(indexed);
    double total = 0;
    std::size_t showing = 0;
    for (std::size_t k = 0; k < wanted.Frames.size(); ++k) {
        while (showing + 1 < kept.size() && kept[showing + 1] <= k) {
            ++showing;
        }
        const std::vector<std::uint8_t>& indices = indexed.Frames[showing];
        total += Psnr(SquaredError(wanted.Frames[k], indices, shown), indices.size() * 3);
    }
    return total / static_cast<double>(wanted.Frames.size());
}

}  // namespace pixmoor
