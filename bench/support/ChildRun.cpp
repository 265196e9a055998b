/*
 * Starts programs as child processes and totals what the system charged them. RunChildren starts
 * every command through Start before waiting on any, so the children run at the same time. It then
 * reaps each one with wait4 to collect its exit status and resource usage. CPU time is summed over
 * the children, the peak is the largest single child's, and wall time spans from before the first
 * start to after the last wait.
 */
#include "bench/support/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace pixmoor::bench {

namespace {

// Fractional seconds, for example 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The started child, or 0 when it could not be started.
pid_t Start(const TCommand& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both the child's standard output and its standard error are opened onto /dev/null, so
    // nothing it prints reaches this process's streams.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawnp searches the PATH when arguments[0] has no slash; a nonzero result means no
    // child exists and its id is discarded.
    const int failed =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : 0;
}

}  // namespace

TChildUsage RunChildren(const std::vector<TCommand>& commands) {
    TChildUsage usage;
    usage.Succeeded = true;
    const auto begin = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (const TCommand& command : commands) {
        const pid_t child = Start(command);
        // A command that cannot start makes the whole run fail, but the remaining commands still
        // start and are waited for.
        usage.Succeeded = usage.Succeeded && child != 0;
        if (child != 0) {
            children.push_back(child);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        rusage resources{};
        // Blocks until this child ends; resources starts zeroed, so a failed wait adds no time.
        const bool waited = wait4(child, &status, 0, &resources) == child;
        usage.Succeeded =
            usage.Succeeded && waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usage.CpuSeconds += Seconds(resources.ru_utime) + Seconds(resources.ru_stime);
        // The largest of the children's peaks, not their sum.
        usage.PeakKilobytes = std::max(usage.PeakKilobytes, resources.ru_maxrss);
    }
    usage.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return usage;
}

}  // namespace pixmoor::bench
