#include "cli/WorkingBitmap.h"

#include <stdexcept>

#include "app/core/SourceLoading.h"

namespace pixmoor::cli {

void LoadWorkingBitmap(TBitmap& working, const std::string& source) {
    if (!LoadSourceBitmap(working, source)) {
        throw std::runtime_error("Unsupported source file type \"" + FileTypeKey(source) + "\"");
    }
}

}  // namespace pixmoor::cli
