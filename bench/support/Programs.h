#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pixmoor::bench {

using TCommand = std::vector<std::string>;

// Runs the program (found on the PATH when the name has no slash) with its arguments,
// without a shell and with its output thrown away. True when it ran and exited with 0.
bool RunCommand(const TCommand& command);

// Times the command, run once per iteration; a failure ends the benchmark with an error.
void TimeCommand(benchmark::State& state, const TCommand& command);

// True when the program runs with the arguments (such as a --version) and succeeds; the
// answer is remembered per command.
bool Installed(const TCommand& probe);

}  // namespace pixmoor::bench
