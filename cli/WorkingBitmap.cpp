/*
 * Loads a source for a command and refuses what cannot be used. LoadWorkingBitmap and
 * ConvertAvatar both check the file type first. A source measuring zero in either direction is
 * refused with EmptySourceMessage, by LoadWorkingBitmap after loading or by TCommandConversion
 * when it is told the loaded size.
 */
#include "cli/WorkingBitmap.h"

#include <stdexcept>

#include "app/core/SourceLoading.h"
#include "cli/Messages.h"

namespace pixmoor::cli {

namespace {

void RequirePixels(const std::string& source, int width, int height) {
    if (width == 0 || height == 0) {
        throw std::runtime_error(EmptySourceMessage(source, width, height));
    }
}

}  // namespace

void RequireSourceType(const std::string& source) {
    if (!IsSourceKey(FileTypeKey(source))) {
        throw std::runtime_error(UnsupportedSourceMessage(source));
    }
}

void LoadWorkingBitmap(TBitmap& working, const std::string& source, const TSourceOptions& options) {
    // The type is checked first, so an unknown extension gets the shared refusal instead of a
    // loader's error.
    RequireSourceType(source);
    TSourceReport report;
    LoadSourceBitmap(working, source, &report, options);
    // Warnings print before the pixel check, so they still show when the source is then refused.
    for (const std::string& warning : report.Warnings) {
        PrintWarning(warning);
    }
    RequirePixels(source, working.Width(), working.Height());
}

void TCommandConversion::Warning(const std::string& message) {
    PrintWarning(message);
}

void TCommandConversion::Note(const std::string& message) {
    PrintNote(m_source, message);
}

void TCommandConversion::SourceLoaded(int width, int height) {
    RequirePixels(m_source, width, height);
}

std::unique_ptr<TBitmap> ConvertAvatar(const std::string& source, const Limits& limits,
                                       TCommandConversion& progress) {
    RequireSourceType(source);
    return ConvertSource(source, limits.MaxWidth, limits.MaxHeight, progress, limits.Filter,
                         limits.Source);
}

}  // namespace pixmoor::cli
