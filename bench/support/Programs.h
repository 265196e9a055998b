#pragma once

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/support/ChildRun.h"

namespace pixmoor::bench {

// Runs the program (found on the PATH when the name has no slash) with its arguments,
// without a shell and with its output thrown away. True when it ran and exited with 0.
bool RunCommand(const TCommand& command);
// The same, answering the processor time the program used (user and system, in seconds);
// none when it did not run or failed.
std::optional<double> RunCommandTimed(const TCommand& command);

// Times the command, run once per iteration; a failure ends the benchmark with an error.
// Each iteration's time is also given as the program's own processor time, which a
// benchmark registered with UseManualTime() reports instead of the time on the clock: on
// a machine shared with others, the clock counts their work too.
void TimeCommand(benchmark::State& state, const TCommand& command);

// True when the program runs with the arguments (such as a --version) and succeeds; the
// answer is remembered per command.
bool Installed(const TCommand& probe);

}  // namespace pixmoor::bench
