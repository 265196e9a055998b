#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace pixmoor::test {

namespace {

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Groups first: once the user has changed, nothing may be changed any more.
bool DropToUnprivilegedUser() {
    return !RunningAsRoot() || (::setgroups(0, nullptr) == 0 && ::setgid(UnprivilegedId) == 0 &&
                                ::setuid(UnprivilegedId) == 0);
}

std::string AnswerAsUnprivilegedUser(const std::function<std::string()>& action) {
    if (!DropToUnprivilegedUser()) {
        return "cannot become the user";
    }
    try {
        return action();
    } catch (const std::exception& error) {
        return std::string("raised: ") + error.what();
    } catch (...) {
        return "raised an unknown exception";
    }
}

// The child's side: nothing may return or escape into the test program, whose state (open
// files, temporary folders, the test framework) belongs to the parent, so it leaves with
// _exit.
[[noreturn]] void RunChild(const std::function<std::string()>& action, int channel) {
    const std::string answer = AnswerAsUnprivilegedUser(action);
    const bool sent =
        ::write(channel, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(sent ? 0 : 1);
}

std::string ReadAll(int channel) {
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(channel, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

bool GiveToUnprivilegedUser(const std::filesystem::path& path) {
    return !RunningAsRoot() || ::chown(path.c_str(), UnprivilegedId, UnprivilegedId) == 0;
}

std::string RunUnprivileged(const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe to the child";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        RunChild(action, channel[1]);
    }
    ::close(channel[1]);
    const std::string answer = child > 0 ? ReadAll(channel[0]) : "";
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return "no child process";
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "the child failed";
}

}  // namespace pixmoor::test
