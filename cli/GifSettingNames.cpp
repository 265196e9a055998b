#include "cli/GifSettingNames.h"

#include <array>
#include <utility>

#include "cli/CommandLine.h"

namespace pixmoor::cli {

namespace {

constexpr std::array reductionNames{
    "rkNone",     "rkSystem20", "rkHalftone256", "rkSystemGray",   "rkBlackWhite",
    "rkGrayRamp", "rkWebCube",  "rkOctree",      "rkOctreeSystem", "rkGivenPalette"};

constexpr std::array ditherNames{"dkNearest",           "dkFloydSteinberg", "dkStucki", "dkSierra",
                                 "dkJarvisJudiceNinke", "dkStevensonArce",  "dkBurkes"};

// The position of the name in the enumeration's order.
template <std::size_t N>
std::size_t IndexNamed(const std::array<const char*, N>& names, const std::string& name,
                       const char* what) {
    for (std::size_t index = 0; index < N; ++index) {
        if (name == names[index]) {
            return index;
        }
    }
    std::string known;
    for (const char* candidate : names) {
        known += known.empty() ? candidate : std::string(", ") + candidate;
    }
    throw UsageError("unknown " + std::string(what) + " \"" + name + "\" (" + known + ")");
}

}  // namespace

TPixelCoding CodingNamed(const std::string& name) {
    if (name == "lzw") {
        return TPixelCoding::pcLZW;
    }
    if (name == "rle") {
        return TPixelCoding::pcRunLength;
    }
    throw UsageError("unknown coding \"" + name + "\" (lzw or rle)");
}

TReductionKind ReductionNamed(const std::string& name) {
    return static_cast<TReductionKind>(IndexNamed(reductionNames, name, "reduction"));
}

TDitherKind DitherNamed(const std::string& name) {
    return static_cast<TDitherKind>(IndexNamed(ditherNames, name, "dither"));
}

}  // namespace pixmoor::cli
