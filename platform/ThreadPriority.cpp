#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace pixmoor {

namespace {

constexpr std::array<int, 7> NiceValues{19, 10, 5, 0, -5, -10, -20};

}  // namespace

int NiceValueOf(TThreadPriority priority) {
    return NiceValues[priority < NiceValues.size() ? priority : NiceValues.size() - 1];
}

int CurrentThreadId() {
    return static_cast<int>(gettid());
}

// On Linux the nice value belongs to the thread, so the process calls name one thread.
bool SetThreadPriority(int threadId, TThreadPriority priority) {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), NiceValueOf(priority)) == 0;
}

int ThreadNiceValue(int threadId) {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(threadId));
}

}  // namespace pixmoor
