#pragma once

#include <string>

#include "platform/Bitmap.h"

namespace pixmoor::cli {

// Loads SRC into the working bitmap as the wizard's conversion does; a file type that no
// loader takes is an error.
void LoadWorkingBitmap(TBitmap& working, const std::string& source);

}  // namespace pixmoor::cli
