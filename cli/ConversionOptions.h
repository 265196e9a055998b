#pragma once

#include "app/core/Conversion.h"
#include "cli/CommandLine.h"

namespace pixmoor::cli {

// How a source becomes an avatar: the wizard's limits and the shrink filter.
struct Limits {
    int MaxWidth = 102;
    int MaxHeight = 102;
    TShrinkFilter Filter = TShrinkFilter::Bilinear;
};

// --max WIDTHxHEIGHT, each side a whole number from 1 to 150, and --filter bilinear|smooth;
// the wizard's defaults without them.
Limits ParseLimits(const Arguments& arguments);

}  // namespace pixmoor::cli
