#pragma once

#include <string>
#include <vector>

namespace pixmoor::cli {

// Each subcommand returns the process exit code; errors leave as exceptions.
int RunDecode(const std::vector<std::string>& words);
int RunInfo(const std::vector<std::string>& words);
int RunResize(const std::vector<std::string>& words);
int RunCopy(const std::vector<std::string>& words);
int RunGif(const std::vector<std::string>& words);
int RunAvatar(const std::vector<std::string>& words);
int RunFrames(const std::vector<std::string>& words);

}  // namespace pixmoor::cli
