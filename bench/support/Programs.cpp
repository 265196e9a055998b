#include "bench/support/Programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

extern char** environ;

namespace pixmoor::bench {

std::optional<double> RunCommandTimed(const TCommand& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (failed != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool RunCommand(const TCommand& command) {
    return RunCommandTimed(command).has_value();
}

void TimeCommand(benchmark::State& state, const TCommand& command) {
    for (auto _ : state) {
        const std::optional<double> seconds = RunCommandTimed(command);
        if (!seconds) {
            state.SkipWithError(("failed: " + command[0]).c_str());
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

bool Installed(const TCommand& probe) {
    static std::map<TCommand, bool> known;
    const auto found = known.find(probe);
    if (found != known.end()) {
        return found->second;
    }
    return known[probe] = RunCommand(probe);
}

}  // namespace pixmoor::bench
