#pragma once

#include <string>
#include <vector>

namespace pixmoor::bench {

// One of our benchmarks and the peer that does the same work on the same input.
struct TPeerPair {
    std::string Label;
    std::string Ours;
    std::string Peer;
};

// Runs the registered benchmarks and then prints, for each pair, how many times faster
// ours is: the peer's time divided by ours. Timings on a shared machine are noisy, so
// unless the command line says otherwise every benchmark is repeated in an interleaved
// order and the medians are compared.
int RunWithRatios(int argc, char** argv, const std::vector<TPeerPair>& pairs);

}  // namespace pixmoor::bench
