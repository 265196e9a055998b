#pragma once

#include <cstdint>

namespace pixmoor {

// How a true-colour bitmap is brought down to at most 256 colours. Stored in one byte in
// the GIF document's settings, so values outside the list can reach the reduction; it
// treats them as "nothing to do".
enum class TReductionKind : std::uint8_t {
    rkNone,
    rkSystem20,
    rkHalftone256,
    rkSystemGray,
    rkBlackWhite,
    rkGrayRamp,
    rkWebCube,
    rkOctree,
    rkOctreeSystem,
    rkGivenPalette
};

// How the reduction spreads the difference between a wanted colour and the palette
// colour it gets.
enum class TDitherKind : std::uint8_t {
    dkNearest,
    dkFloydSteinberg,
    dkStucki,
    dkSierra,
    dkJarvisJudiceNinke,
    dkStevensonArce,
    dkBurkes
};

}  // namespace pixmoor
