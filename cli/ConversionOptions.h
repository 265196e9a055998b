#pragma once

#include "app/core/Conversion.h"
#include "app/core/SourceLoading.h"
#include "cli/CommandLine.h"

namespace pixmoor::cli {

// The flag of every command that loads a source that keeps a photo as stored instead of
// turning it upright, as the wizard's "Ignore Photo Orientation".
inline constexpr const char* NoAutoOrientFlag = "--no-auto-orient";
TSourceOptions ParseSourceOptions(const Arguments& arguments);

// --crop WIDTHxHEIGHT+LEFT+TOP and --square: the part of the source the commands that
// convert it keep before fitting.
inline constexpr const char* CropOption = "--crop";
inline constexpr const char* SquareFlag = "--square";
TSourceCrop ParseCropOptions(const Arguments& arguments);

// Does the work, a crop outside the picture becoming wrong usage: the rectangle was asked
// for wrongly, which only the picture's size could tell.
template <class Work>
decltype(auto) WithCropAsUsage(Work&& work) {
    try {
        return work();
    } catch (const ECropOutsidePicture& error) {
        throw UsageError(error.Message());
    }
}

// The option of every command that reads a picture that sets the pixel budget per
// picture (PixelBudget); without it the default stays.
inline constexpr const char* MaxPixelsOption = "--max-pixels";
void ApplyPixelBudget(const Arguments& arguments);

// How a source becomes an avatar: the wizard's limits, the shrink filter and how the
// source is loaded.
struct Limits {
    int MaxWidth = 102;
    int MaxHeight = 102;
    TShrinkFilter Filter = TShrinkFilter::Bilinear;
    TSourceOptions Source;
};

// --max WIDTHxHEIGHT, each side a whole number from 1 (a side above 150 is brought to 150
// with a warning, as the wizard brings it), --filter bilinear|smooth, --no-auto-orient,
// --crop and --square; the wizard's defaults without them.
Limits ParseLimits(const Arguments& arguments);

}  // namespace pixmoor::cli
