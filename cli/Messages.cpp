#include "cli/Messages.h"

#include <iostream>
#include <mutex>

#include "app/core/SourceLoading.h"
#include "platform/Format.h"

namespace pixmoor::cli {

void PrintWarning(const std::string& message) {
    // Batches convert on several threads; a warning stays one whole line.
    static std::mutex lines;
    const std::lock_guard lock(lines);
    std::cerr << ProgramPrefix << "warning: " << message << "\n";
}

std::string UnsupportedSourceMessage(const std::string& source) {
    return "Unsupported source file type \"" + FileTypeKey(source) +
           "\": pixmoor-cli reads .bmp, .ico, .wmf, .emf, .jpg, .jpeg, .gif, .png, .webp, "
           ".avif, .heic and .heif";
}

std::string EmptySourceMessage(const std::string& source, int width, int height) {
    return Format("\"%s\" holds no picture to convert (%d x %d pixels)", source, width, height);
}

}  // namespace pixmoor::cli
