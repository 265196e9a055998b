#pragma once

#include <string>

#include "gif/model/GIFSettings.h"

namespace pixmoor::cli {

// The GIF settings by the names the user types; an unknown name is a UsageError.
TPixelCoding CodingNamed(const std::string& name);       // lzw, rle
TReductionKind ReductionNamed(const std::string& name);  // rkNone ... rkGivenPalette
TDitherKind DitherNamed(const std::string& name);        // dkNearest ... dkBurkes

}  // namespace pixmoor::cli
