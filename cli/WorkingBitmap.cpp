#include "cli/WorkingBitmap.h"

#include <stdexcept>

#include "app/core/SourceLoading.h"

namespace pixmoor::cli {

namespace {

[[noreturn]] void RefuseSourceType(const std::string& source) {
    throw std::runtime_error("Unsupported source file type \"" + FileTypeKey(source) + "\"");
}

}  // namespace

void LoadWorkingBitmap(TBitmap& working, const std::string& source) {
    if (!LoadSourceBitmap(working, source)) {
        RefuseSourceType(source);
    }
}

std::unique_ptr<TBitmap> ConvertAvatar(const std::string& source, const Limits& limits,
                                       TConversionProgress& progress) {
    std::unique_ptr<TBitmap> avatar =
        ConvertSource(source, limits.MaxWidth, limits.MaxHeight, progress);
    if (!avatar) {
        RefuseSourceType(source);
    }
    return avatar;
}

}  // namespace pixmoor::cli
