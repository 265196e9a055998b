#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pixmoor {

// What `pixmoor` does with its command line before any window exists: "--version" prints
// the version, "--help" says how to use the program and where its help file is; both end
// the program with 0. A single argument that is no option names the picture the wizard
// starts with. Anything else is a usage error (2). Returns nullopt when the wizard should
// start. helpFile is the help file the wizard would use.
std::optional<int> RunProgramOptions(const std::vector<std::string>& arguments,
                                     const std::string& helpFile, std::ostream& out,
                                     std::ostream& err);

}  // namespace pixmoor
