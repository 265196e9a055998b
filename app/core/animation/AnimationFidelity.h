#pragma once

#include <cstdint>
#include <span>

#include "app/core/animation/AnimationPalette.h"
#include "app/core/animation/AvatarAnimation.h"

namespace pixmoor {

// The sum of the squared differences of two runs of bytes of the same length.
std::int64_t SquaredDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// The most a PSNR counts for: a picture shown exactly would count without end.
inline constexpr double MaxPsnr = 100;

// How close a coded animation comes to the pictures it was made from: for each wanted
// picture, the PSNR (in dB, at most MaxPsnr) of the coded picture that shows in its place,
// both drawn on white; the mean over the wanted pictures. The coded animation holds the
// wanted frames whose indices `kept` lists (in order, the first among them), each
// showing until the next kept one; `indexed` holds its pictures as colour indices.
double MeanPsnr(const TAvatarAnimation& wanted, const std::vector<std::size_t>& kept,
                const TIndexedAnimation& indexed);

}  // namespace pixmoor
