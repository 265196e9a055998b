/*
 * Formats the program's messages on stderr. Warnings and per-file notes carry the program prefix
 * and pass every text given to them through OneLine. ErrorMessage adds the JPEG library's
 * explanation to a JPEG error. The refusals of unsupported or empty sources are built from the
 * file's type key or its size.
 */
#include "cli/Messages.h"

#include <iostream>

#include "app/core/SourceLoading.h"
#include "jpeg/EJPEG.h"
#include "jpeg/JPEGImage.h"
#include "platform/Format.h"

namespace pixmoor::cli {

void PrintWarning(const std::string& message) {
    std::cerr << ProgramPrefix << "warning: " << OneLine(message) << "\n";
}

void PrintNote(const std::string& file, const std::string& message) {
    std::cerr << ProgramPrefix << OneLine(file) << ": " << OneLine(message) << "\n";
}

// Works byte by byte: the three common controls get letter escapes, other C0 controls and DEL get
// two hex digits, and bytes from 0x80 up pass unchanged, so UTF-8 names stay readable; an ESC byte
// comes out as \x1b.
std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            line += Format("\\x%02x", byte);
        } else {
            line += c;
        }
    }
    return line;
}

std::string ErrorMessage(const std::exception& error) {
    // Only an EJPEG gets the extra text, and only when JPEGMessage knows its code; otherwise
    // what() stands alone.
    if (const auto* jpeg = dynamic_cast<const EJPEG*>(&error)) {
        const std::string explanation = JPEGMessage(jpeg->Code());
        if (!explanation.empty()) {
            return std::string(error.what()) + ": " + explanation;
        }
    }
    return error.what();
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
