#pragma once

#include <string>

namespace pixmoor::cli {

// Raises when the output names the source's own file: the same device and inode, so that
// links and other spellings of the path count. Writing there would replace the picture
// being converted with what was made of it.
void RefuseSourceAsOutput(const std::string& source, const std::string& output);

class Arguments;
// Exactly two positional arguments, a source and an output that is not the source.
void RequireSourceAndOutput(const Arguments& arguments);

}  // namespace pixmoor::cli
