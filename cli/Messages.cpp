#include "cli/Messages.h"

#include <iostream>
#include <mutex>

#include "app/core/SourceLoading.h"
#include "platform/Format.h"

namespace pixmoor::cli {

namespace {

// Batches convert on several threads; every message stays one whole line.
void PrintLine(const std::string& line) {
    static std::mutex lines;
    const std::lock_guard lock(lines);
    std::cerr << ProgramPrefix << line << "\n";
}

}  // namespace

void PrintWarning(const std::string& message) {
    PrintLine("warning: " + message);
}

void PrintNotice(const std::string& message) {
    PrintLine(message);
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
