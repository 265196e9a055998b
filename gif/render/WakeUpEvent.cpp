/*
 * Backs the auto-reset event with one mutex-guarded flag and a condition variable; a wait or take
 * that finds the flag set clears it, so each signal is used up once.
 */
#include "gif/render/WakeUpEvent.h"

#include <chrono>

namespace pixmoor {

void TWakeUpEvent::Signal() {
    {
        const std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_signalled.notify_one();
}

bool TWakeUpEvent::WaitFor(int milliseconds) {
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    if (milliseconds == Infinite) {
        // The predicate form rechecks m_set, so a spurious wakeup keeps waiting and a signal sent
        // before the wait returns at once.
        m_signalled.wait(lock, isSet);
    } else if (!m_signalled.wait_for(lock, std::chrono::milliseconds(milliseconds), isSet)) {
        return false;
    }
    m_set = false;
    return true;
}

bool TWakeUpEvent::TryTake() {
    const std::lock_guard lock(m_mutex);
    const bool wasSet = m_set;
    m_set = false;
    return wasSet;
}

}  // namespace pixmoor
