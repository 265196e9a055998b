/*
 * Measures how closely an indexed animation reproduces the pictures it came from. Each coded frame
 * is expanded to RGB bytes, and any index past the palette, the transparent slot included, shows
 * as white. It is compared with the source frame's Seen bytes by summed squared differences. That
 * sum becomes a PSNR capped at MaxPsnr, and the PSNRs are averaged over the source frames.
 */
#include "app/core/animation/AnimationFidelity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pixmoor {

namespace {

constexpr int White = 255;

// The indexed picture as it shows on white, red, green and blue.
std::vector<std::uint8_t> ShownOnWhite(const std::vector<std::uint8_t>& indices,
                                       const TPalette& colors) {
    // With one entry for every byte value, any index can be looked up without a bounds check, and
    // indices at or past Colors.Count() read as white.
    std::array<std::array<std::uint8_t, 3>, 256> shown;
    shown.fill({White, White, White});
    for (std::size_t i = 0; i < colors.Count(); ++i) {
        shown[i] = {colors[i].peRed, colors[i].peGreen, colors[i].peBlue};
    }
    std::vector<std::uint8_t> picture;
    picture.reserve(indices.size() * 3);
    for (const std::uint8_t index : indices) {
        picture.insert(picture.end(), shown[index].begin(), shown[index].end());
    }
    return picture;
}

// A zero sum would give an infinite PSNR, so it maps to MaxPsnr. For example, 3 samples with
// squares 3 give a mean square of 1, which is 10·log10(65025), about 48.1 dB.
double Psnr(double squares, std::size_t samples) {
    if (squares == 0) {
        return MaxPsnr;
    }
    return std::min(MaxPsnr,
                    10 * std::log10(255.0 * 255.0 * static_cast<double>(samples) / squares));
}

}  // namespace

std::int64_t SquaredDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // Whole chunks are added up in 32 bits, which the processor does many bytes at a time
    // when it knows their count; 4096 squares of at most 255 x 255 fit easily.
    constexpr std::size_t Chunk = 4096;
    const auto squares = [&](std::size_t begin, std::size_t end) {
        std::uint32_t sum = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const int difference = a[i] - b[i];
            sum += static_cast<std::uint32_t>(difference * difference);
        }
        return sum;
    };
    std::int64_t total = 0;
    std::size_t start = 0;
    for (; start + Chunk <= a.size(); start += Chunk) {
        total += squares(start, start + Chunk);
    }
    // The tail shorter than a chunk is added last: 10000 bytes make two chunks of 4096 and then
    // 1808 bytes.
    return total + squares(start, a.size());
}

double MeanPsnr(const TAvatarAnimation& wanted, const std::vector<std::size_t>& kept,
                const TIndexedAnimation& indexed) {
    double total = 0;
    std::size_t showing = 0;
    std::vector<std::uint8_t> shown = ShownOnWhite(indexed.Frames[0], indexed.Colors);
    for (std::size_t k = 0; k < wanted.Frames.size(); ++k) {
        const std::size_t before = showing;
        // The shown coded picture is the last kept one at or before wanted frame k. With kept {0,
        // 3} and 5 frames, frames 0–2 are compared with coded picture 0 and frames 3–4 with coded
        // picture 1. The picture is expanded again only when it changes.
        while (showing + 1 < kept.size() && kept[showing + 1] <= k) {
            ++showing;
        }
        if (showing != before) {
            shown = ShownOnWhite(indexed.Frames[showing], indexed.Colors);
        }
        total += Psnr(static_cast<double>(SquaredDifferences(wanted.Frames[k].Seen, shown)),
                      shown.size());
    }
    return total / static_cast<double>(wanted.Frames.size());
}

}  // namespace pixmoor
