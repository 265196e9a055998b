#pragma once

#include <cstdint>

#include "platform/Color.h"
#include "platform/ThreadPriority.h"

// The settings a GIF document carries and the unit-wide defaults a new document copies.
// The colour and rendering layers include this header for these enumerations, since the
// document model is the lowest GIF layer.
namespace pixmoor {

// How a true-colour bitmap is reduced to at most 256 colours.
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

// How a reduction spreads the colour error over the neighbouring pixels.
enum class TDitherKind : std::uint8_t {
    dkNearest,
    dkFloydSteinberg,
    dkStucki,
    dkSierra,
    dkJarvisJudiceNinke,
    dkStevensonArce,
    dkBurkes
};

// Which coder writes a frame's pixels.
enum class TPixelCoding : std::uint8_t { pcLZW, pcRunLength };

// The optimizer's work groups, one bit each.
using TTidyOptions = std::uint8_t;
inline constexpr TTidyOptions toCrop = 1 << 0;
inline constexpr TTidyOptions toMerge = 1 << 1;
inline constexpr TTidyOptions toCleanup = 1 << 2;
inline constexpr TTidyOptions toColorTable = 1 << 3;
inline constexpr TTidyOptions toReduceColors = 1 << 4;
inline constexpr TTidyOptions AllTidyOptions =
    toCrop | toMerge | toCleanup | toColorTable | toReduceColors;

// How a document is shown and animated, one bit each; bits 11-15 are unused.
using TGIFShowOptions = std::uint16_t;
inline constexpr TGIFShowOptions soThreaded = 1 << 0;
inline constexpr TGIFShowOptions soTransparent = 1 << 1;
inline constexpr TGIFShowOptions soAnimate = 1 << 2;
inline constexpr TGIFShowOptions soLoop = 1 << 3;
inline constexpr TGIFShowOptions soLoopForever = 1 << 4;
inline constexpr TGIFShowOptions soCheckCanvas = 1 << 5;
inline constexpr TGIFShowOptions soDirectPaint = 1 << 6;
inline constexpr TGIFShowOptions soWipeOnLoop = 1 << 7;
inline constexpr TGIFShowOptions soTile = 1 << 8;
inline constexpr TGIFShowOptions soDither = 1 << 9;
inline constexpr TGIFShowOptions soAutoDither = 1 << 10;

// Unit-wide defaults. Nothing in the program changes them at run time.
inline constexpr TGIFShowOptions DefaultPaintOptions =
    soThreaded | soTransparent | soAnimate | soLoop | soDither | soAutoDither;
inline constexpr TReductionKind DefaultReductionKind = TReductionKind::rkWebCube;
inline constexpr std::int32_t DefaultReductionDepth = 8;
inline constexpr TDitherKind DefaultDitherKind = TDitherKind::dkNearest;
inline constexpr TPixelCoding DefaultPixelCoding = TPixelCoding::pcLZW;
inline constexpr TThreadPriority DefaultPainterPriority = tpNormal;
inline constexpr std::int32_t DefaultPaintSpeed = 100;
inline constexpr TColor DefaultPaintBackground = clNone;

// Render each frame's bitmap as soon as it has been read.
inline constexpr bool RenderFramesOnLoad = false;
// Tidy a document before it is written as stored graphic data.
inline constexpr bool TidyBeforeStore = false;

}  // namespace pixmoor
