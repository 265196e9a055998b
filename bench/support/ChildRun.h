#pragma once

#include <string>
#include <vector>

namespace pixmoor::bench {

using TCommand = std::vector<std::string>;

// What running other programs cost, as the system counts it for them.
struct TChildUsage {
    bool Succeeded = false;  // every program ran and exited with 0
    double WallSeconds = 0;
    double CpuSeconds = 0;   // user and system time of them all
    long PeakKilobytes = 0;  // the largest resident size of any of them
};

// Starts the programs at once, each directly (no shell) with its output thrown away,
// and waits for them all.
TChildUsage RunChildren(const std::vector<TCommand>& commands);
inline TChildUsage RunChild(const TCommand& command) {
    return RunChildren({command});
}

}  // namespace pixmoor::bench
