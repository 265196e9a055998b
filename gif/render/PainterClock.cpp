/*
 * Real-time clock for painters: steady-clock milliseconds, plain thread sleeps, and waits passed
 * straight to the wake-up event.
 */
#include "gif/render/PainterClock.h"

#include <chrono>
#include <thread>

#include "gif/render/WakeUpEvent.h"

namespace pixmoor {

namespace {

class TSystemPainterClock : public TPainterClock {
public:
    std::uint32_t Milliseconds() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        // Truncating to 32 bits wraps about every 49.7 days; because callers subtract modulo 2^32,
        // intervals stay right.
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    bool WaitFor(TWakeUpEvent& event, int milliseconds) override {
        return event.WaitFor(milliseconds);
    }
};

}  // namespace

TPainterClock& SystemPainterClock() {
    // A single shared instance, made on first use.
    static TSystemPainterClock clock;
    return clock;
}

}  // namespace pixmoor
