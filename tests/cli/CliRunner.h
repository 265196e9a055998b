#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixmoor::test {

struct CliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
    // The most memory the program held at once (its peak resident set), in bytes.
    std::int64_t PeakBytes = 0;
};

// Runs pixmoor-cli with the arguments (no shell involved) and collects what it printed.
CliResult RunCli(const std::vector<std::string>& arguments);
// The same for a program at another path (such as a copy of pixmoor-cli), with
// "NAME=VALUE" settings added to the environment.
CliResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment);

}  // namespace pixmoor::test
