#pragma once

#include <condition_variable>
#include <mutex>

namespace pixmoor {

// An auto-reset event: a signal wakes one wait and is used up by it; a signal without a
// waiter stays until the next wait.
class TWakeUpEvent {
public:
    static constexpr int Infinite = -1;

    void Signal();
    // Waits up to the given milliseconds (Infinite: until signalled); true when a signal
    // ended the wait.
    bool WaitFor(int milliseconds);
    // Takes a pending signal without waiting.
    bool TryTake();

private:
    std::mutex m_mutex;
    std::condition_variable m_signalled;
    bool m_set = false;
};

}  // namespace pixmoor
