#pragma once

#include <string>

#include "cli/InfoTree.h"

namespace pixmoor::cli {

// Describes one kind of file for `info`; raises like a load would for a bad file.
using Describer = InfoObject (*)(const std::string& fileName);

// The describer for a file-type key (".BMP", ...), or null when only the generic
// description through the picture holder applies.
Describer FindDescriber(const std::string& key);

InfoObject DescribeBitmap(const std::string& fileName);
// A GIF document: screen, tables, each frame, and the warnings met while reading.
InfoObject DescribeGif(const std::string& fileName);
// A JPEG file's header: size, number of components and whether it is progressive.
InfoObject DescribeJpeg(const std::string& fileName);
// The format field, short for JSON and in words for the plain printout.
InfoObject& AddFormat(InfoObject& info, const std::string& key);
// Any registered picture format: its kind, width and height.
InfoObject DescribePicture(const std::string& fileName);

}  // namespace pixmoor::cli
