/*
 * Maps the names users type for GIF reduction, dither and pixel coding onto the library's
 * enumerators. Each setting has a fixed table of choices. One generic lookup accepts either
 * spelling of a choice. When a name matches none, the error message lists every choice.
 */
#include "cli/GifSettingNames.h"

#include <array>

#include "cli/CommandLine.h"

namespace pixmoor::cli {

namespace {

// A choice by the name people type and by the name the library gives it; both are taken.
template <class Kind>
struct NamedChoice {
    // Value is what a match returns. Name and LibraryName are the two spellings accepted for it.
    Kind Value;
    const char* Name;
    const char* LibraryName;
};

// rkGivenPalette is missing on purpose: nothing here can give it a palette.
constexpr std::array<NamedChoice<TReductionKind>, 9> reductions{{
    {TReductionKind::rkNone, "none", "rkNone"},
    {TReductionKind::rkSystem20, "system20", "rkSystem20"},
    {TReductionKind::rkHalftone256, "halftone", "rkHalftone256"},
    {TReductionKind::rkSystemGray, "system-gray", "rkSystemGray"},
    {TReductionKind::rkBlackWhite, "bw", "rkBlackWhite"},
    {TReductionKind::rkGrayRamp, "gray", "rkGrayRamp"},
    {TReductionKind::rkWebCube, "webcube", "rkWebCube"},
    {TReductionKind::rkOctree, "octree", "rkOctree"},
    {TReductionKind::rkOctreeSystem, "octree-system", "rkOctreeSystem"},
}};

// The order of this table is the order the error message lists the dithers in.
constexpr std::array<NamedChoice<TDitherKind>, 7> dithers{{
    {TDitherKind::dkNearest, "nearest", "dkNearest"},
    {TDitherKind::dkFloydSteinberg, "floyd-steinberg", "dkFloydSteinberg"},
    {TDitherKind::dkStucki, "stucki", "dkStucki"},
    {TDitherKind::dkSierra, "sierra", "dkSierra"},
    {TDitherKind::dkJarvisJudiceNinke, "jjn", "dkJarvisJudiceNinke"},
    {TDitherKind::dkStevensonArce, "stevenson-arce", "dkStevensonArce"},
    {TDitherKind::dkBurkes, "burkes", "dkBurkes"},
}};

constexpr std::array<NamedChoice<TPixelCoding>, 2> codings{{
    {TPixelCoding::pcLZW, "lzw", "pcLZW"},
    {TPixelCoding::pcRunLength, "rle", "pcRunLength"},
}};

// Matching is exact and case-sensitive, and the first matching entry wins.
template <class Kind, std::size_t N>
Kind ChoiceNamed(const std::array<NamedChoice<Kind>, N>& choices, const std::string& name,
                 const char* what) {
    std::string known;
    for (const NamedChoice<Kind>& choice : choices) {
        if (name == choice.Name || name == choice.LibraryName) {
            return choice.Value;
        }
        // The list of known names grows as the loop goes. It is complete only once nothing has
        // matched, the only case that uses it. For example, "foo" as a coding gives: unknown
        // coding "foo"; use one of lzw (pcLZW), rle (pcRunLength).
        known +=
            std::string(known.empty() ? "" : ", ") + choice.Name + " (" + choice.LibraryName + ")";
    }
    throw UsageError("unknown " + std::string(what) + " \"" + name + "\"; use one of " + known);
}

}  // namespace

TPixelCoding CodingNamed(const std::string& name) {
    return ChoiceNamed(codings, name, "coding");
}

TReductionKind ReductionNamed(const std::string& name) {
    return ChoiceNamed(reductions, name, "reduction");
}

TDitherKind DitherNamed(const std::string& name) {
    return ChoiceNamed(dithers, name, "dither");
}

}  // namespace pixmoor::cli
