/*
 * Runs Google Benchmark's registered benchmarks through a console reporter that also records each
 * benchmark's real time, then prints a speed ratio for each pair of ours and the peer's. Unless
 * the command line names a repetition count, RunWithRatios adds flags for five repetitions, random
 * interleaving and aggregates-only reporting, so the collector normally sees median aggregates.
 * Without those flags it keeps the time of the single iteration run instead.
 */
#include "bench/support/PeerRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

namespace pixmoor::bench {

namespace {

// The console table as usual, plus each benchmark's real time per iteration: the median
// when the runs were repeated, otherwise the one run.
class TTimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The usual console table is still printed; recording is done on top of it.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            // A plain iteration run is stored only as a fallback, and Time prefers a median
            // whenever one was reported under the same name.
            if (run.run_type == Run::RT_Iteration && !m_medians.contains(name)) {
                m_single[name] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                m_medians[name] = run.GetAdjustedRealTime();
            }
        }
    }

    // Zero when the benchmark did not run or failed.
    double Time(const std::string& name) const {
        // The median wins over a single run of the same name.
        if (const auto median = m_medians.find(name); median != m_medians.end()) {
            return median->second;
        }
        const auto single = m_single.find(name);
        return single == m_single.end() ? 0.0 : single->second;
    }

private:
    std::map<std::string, double> m_medians;
    std::map<std::string, double> m_single;
};

// Prefix match, so both --benchmark_repetitions=3 and the bare option count; argv[0] is skipped.
bool Mentions(int argc, char** argv, std::string_view flag) {
    return std::any_of(argv + 1, argv + argc, [flag](const char* argument) {
        return std::string_view(argument).starts_with(flag);
    });
}

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<TPeerPair>& pairs) {
    // A copy, so extra flags can be appended without touching argv.
    std::vector<char*> arguments(argv, argv + argc);
    // Static, non-const arrays, because Initialize takes char* and these pointers must stay valid
    // after this function returns.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!Mentions(argc, argv, "--benchmark_repetitions")) {
        arguments.insert(arguments.end(), {repetitions, interleaving, aggregatesOnly});
    }
    int count = static_cast<int>(arguments.size());
    // Initialize removes the flags it recognises and lowers count; anything left besides the
    // program name is reported as unrecognised and ends the run with 1.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    TTimeCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\nHow many times faster than the peer (peer's time / ours):\n");
    for (const TPeerPair& pair : pairs) {
        const double ours = collector.Time(pair.Ours);
        const double peer = collector.Time(pair.Peer);
        // Zero means the benchmark did not run or failed; for example, a peer at 30 ms and ours at
        // 10 ms print 3.00x.
        if (ours > 0 && peer > 0) {
            std::printf("  %-40s %6.2fx\n", pair.Label.c_str(), peer / ours);
        } else {
            std::printf("  %-40s not measured\n", pair.Label.c_str());
        }
    }
    return 0;
}

}  // namespace pixmoor::bench
