#pragma once

#include <string>
#include <vector>

namespace pixmoor::test {

struct CliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs pixmoor-cli with the arguments (no shell involved) and collects what it printed.
CliResult RunCli(const std::vector<std::string>& arguments);

}  // namespace pixmoor::test
