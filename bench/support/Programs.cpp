/*
 * Reduces a child run to success or processor time, and feeds that time to Google Benchmark as
 * each iteration's manual time.
 */
#include "bench/support/Programs.h"

#include <map>

#include "bench/support/ChildRun.h"

namespace pixmoor::bench {

std::optional<double> RunCommandTimed(const TCommand& command) {
    const TChildUsage usage = RunChild(command);
    if (!usage.Succeeded) {
        return std::nullopt;
    }
    return usage.CpuSeconds;
}

bool RunCommand(const TCommand& command) {
    return RunChild(command).Succeeded;
}

void TimeCommand(benchmark::State& state, const TCommand& command) {
    for (auto _ : state) {
        const std::optional<double> seconds = RunCommandTimed(command);
        if (!seconds) {
            // Stops the timing loop at the first failure and names the program in the error.
            state.SkipWithError(("failed: " + command[0]).c_str());
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

bool Installed(const TCommand& probe) {
    // Lives for the whole process and is keyed on the full command, so a failed probe is also
    // remembered and never retried.
    static std::map<TCommand, bool> known;
    const auto found = known.find(probe);
    if (found != known.end()) {
        return found->second;
    }
    return known[probe] = RunCommand(probe);
}

}  // namespace pixmoor::bench
