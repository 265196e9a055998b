#pragma once

#include <memory>
#include <string>

#include "app/core/Conversion.h"
#include "cli/Limits.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

// Loads SRC into the working bitmap as the wizard's conversion does; a file type that no
// loader takes is an error.
void LoadWorkingBitmap(TBitmap& working, const std::string& source);

// The wizard's conversion of SRC into an avatar within the limits; a file type that no
// loader takes is the same error.
std::unique_ptr<TBitmap> ConvertAvatar(const std::string& source, const Limits& limits,
                                       TConversionProgress& progress);

}  // namespace pixmoor::cli
