/*
 * Splits file names on '/' only.
 */
#include "platform/FileName.h"

namespace pixmoor {

std::string ExtractFileExt(const std::string& fileName) {
    // Finding the last '.' or '/' tells whether the final name part has a dot. "a.b/c" gives an
    // empty string, and "c.tar.gz" gives ".gz".
    const std::size_t dot = fileName.find_last_of("./");
    if (dot == std::string::npos || fileName[dot] != '.') {
        return {};
    }
    return fileName.substr(dot);
}

std::string FileExtensionName(const std::string& fileName) {
    const std::string extension = ExtractFileExt(fileName);
    return extension.empty() ? extension : extension.substr(1);
}

std::string ExtractFilePath(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

}  // namespace pixmoor
