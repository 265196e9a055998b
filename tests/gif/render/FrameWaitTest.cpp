/*
 * Checks FrameWait, which turns a delay in 12 ms units and a speed percentage into a wait in
 * milliseconds and updates the TFrameTiming it is given. Each case expects LastTime to become Now,
 * and Lag to hold the planned wait for the next call to compare with the time that actually
 * passed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "gif/render/FrameWait.h"
#include "gif/render/WakeUpEvent.h"

namespace pixmoor {
namespace {

struct WaitCase {
    const char* Name;
    int DelayUnits;
    std::int32_t Speed;
    bool Threaded;
    std::uint32_t LastTime;
    std::int32_t Lag;
    std::uint32_t Now;
    std::int32_t Wait;
    std::int32_t LagAfter;
};

// The wrap case subtracts in unsigned arithmetic: 0x10 - 0xFFFFFFF0 is 32 ms elapsed against a
// plan of 0, so 16 comes off 120, giving 104. A speed of 0 or below waits endlessly only when
// threaded, and leaves Lag as it was.
TEST(FrameWait, ScalesTheDelayBySpeedAndTakesOffHalfTheOvershoot) {
    const WaitCase cases[] = {
        {"ten units at speed 100", 10, 100, true, 0, 0, 0, 120, 120},
        {"speed 200 halves", 10, 200, true, 0, 0, 0, 60, 60},
        {"speed 50 doubles", 3, 50, false, 0, 0, 0, 72, 72},
        // 40 ms passed where 20 were planned: half of the 20 ms overshoot comes off.
        {"late by 20 ms", 10, 100, true, 1000, 20, 1040, 110, 110},
        {"early frames wait longer", 10, 100, true, 1000, 20, 1000, 130, 130},
        {"the counter wraps", 10, 100, true, 0xFFFFFFF0u, 0, 0x10u, 104, 104},
        {"an overshoot beyond the delay gives a negative wait", 3, 100, true, 0, 0, 1000, -464,
         -464},
        {"overflow falls back", 10, 1, true, 0, 100000000, 0, FallbackWait, 0},
        {"speed 0 threaded waits endlessly", 10, 0, true, 0, 77, 5, TWakeUpEvent::Infinite, 77},
        {"speed 0 unthreaded falls back", 10, 0, false, 0, 77, 5, FallbackWait, 77},
        {"negative speed threaded", 10, -5, true, 0, 0, 5, TWakeUpEvent::Infinite, 0},
    };
    for (const WaitCase& c : cases) {
        TFrameTiming timing{c.LastTime, c.Lag};
        EXPECT_EQ(FrameWait(c.DelayUnits, c.Speed, c.Threaded, c.Now, timing), c.Wait) << c.Name;
        EXPECT_EQ(timing.Lag, c.LagAfter) << c.Name;
        EXPECT_EQ(timing.LastTime, c.Now) << c.Name;
    }
}

}  // namespace
}  // namespace pixmoor
