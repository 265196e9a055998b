#include "cli/WorkingBitmap.h"

#include <stdexcept>

#include "app/core/SourceLoading.h"
#include "cli/Messages.h"

namespace pixmoor::cli {

namespace {

void RequirePixels(const std::string& source, const TBitmap& working) {
    if (working.Empty()) {
        throw std::runtime_error(EmptySourceMessage(source, working.Width(), working.Height()));
    }
}

}  // namespace

void RequireSourceType(const std::string& source) {
    if (!IsSourceKey(FileTypeKey(source))) {
        throw std::runtime_error(UnsupportedSourceMessage(source));
    }
}

void LoadWorkingBitmap(TBitmap& working, const std::string& source, const TSourceOptions& options) {
    RequireSourceType(source);
    TSourceReport report;
    LoadSourceBitmap(working, source, &report, options);
    for (const std::string& warning : report.Warnings) {
        PrintWarning(warning);
    }
    RequirePixels(source, working);
}

void TCommandConversion::Warning(const std::string& message) {
    PrintWarning(message);
}

void TCommandConversion::SourceLoaded(const TBitmap& working) {
    RequirePixels(m_source, working);
}

std::unique_ptr<TBitmap> ConvertAvatar(const std::string& source, const Limits& limits,
                                       TCommandConversion& progress) {
    RequireSourceType(source);
    return ConvertSource(source, limits.MaxWidth, limits.MaxHeight, progress, limits.Filter,
                         limits.Source);
}

}  // namespace pixmoor::cli
