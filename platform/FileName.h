#pragma once

#include <string>

namespace pixmoor {

// The extension of a file name, dot included: from the last "." of the name part, or
// empty when the name part has none.
std::string ExtractFileExt(const std::string& fileName);
// The same without the dot, as picture formats are registered.
std::string FileExtensionName(const std::string& fileName);
// The folder part of a path, with its trailing separator; empty when there is none.
std::string ExtractFilePath(const std::string& fileName);

}  // namespace pixmoor
