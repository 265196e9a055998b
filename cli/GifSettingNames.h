#pragma once

#include <string>

#include "gif/model/GIFSettings.h"

namespace pixmoor::cli {

// The GIF settings by the names the user types (octree, floyd-steinberg, lzw) or by the
// library's own (rkOctree, dkFloydSteinberg, pcLZW); an unknown name is a UsageError that
// lists the names that work.
TPixelCoding CodingNamed(const std::string& name);
TReductionKind ReductionNamed(const std::string& name);
TDitherKind DitherNamed(const std::string& name);

}  // namespace pixmoor::cli
