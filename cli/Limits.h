#pragma once

#include "cli/CommandLine.h"

namespace pixmoor::cli {

// The avatar's maximum width and height, as the wizard's limits.
struct Limits {
    int MaxWidth = 102;
    int MaxHeight = 102;
};

// --max WIDTHxHEIGHT, each side a whole number from 1 to 150; the defaults without it.
Limits ParseLimits(const Arguments& arguments);

}  // namespace pixmoor::cli
