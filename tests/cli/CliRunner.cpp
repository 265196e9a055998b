/*
 * Runs a program as a child process with standard output and error sent to files in a temporary
 * folder, then gathers its exit code, peak memory and both outputs into a CliResult. RunCli is the
 * shortcut for the built command-line program with no extra environment.
 */
#include "tests/cli/CliRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/Fixtures.h"

namespace pixmoor::test {

namespace {
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

CliResult RunCli(const std::vector<std::string>& arguments) {
    return RunProgram(PIXMOOR_CLI, arguments, {});
}

CliResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
    const TempDir folder;
    const std::string out = folder.File("out.txt").string();
    const std::string err = folder.File("err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes, so nothing has to drain it while the parent waits;
    // both files are read only after the child exits.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv needs mutable char pointers, so they point into the strings owned by words, which stay
    // alive until the spawn.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> settings(environment);
    std::vector<char*> envp;
    // The child inherits the whole current environment, with the given settings appended after it.
    for (char** setting = environ; *setting != nullptr; ++setting) {
        envp.push_back(*setting);
    }
    for (std::string& setting : settings) {
        envp.push_back(setting.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    CliResult result;
    // posix_spawn does no PATH search, so program must be a path; if spawning fails, ExitCode and
    // PeakBytes keep CliResult's initial values.
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        // ru_maxrss is taken as kilobytes, as Linux reports it, hence the multiplication by 1024;
        // a child ended by a signal gets exit code -1.
        wait4(child, &status, 0, &usage);
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.PeakBytes = std::int64_t{usage.ru_maxrss} * 1024;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.Out = ReadAll(out);
    result.Err = ReadAll(err);
    return result;
}

}  // namespace pixmoor::test
