#pragma once

#include <cstdint>

namespace pixmoor {

inline constexpr int MillisecondsPerDelayUnit = 12;
inline constexpr int DefaultFrameDelay = 10;
inline constexpr int MinimumFrameDelay = 3;
inline constexpr int MaximumUnthreadedFrameDelay = 1000;
// What a painter falls back to when the wait cannot be computed.
inline constexpr int FallbackWait = 1000 * MillisecondsPerDelayUnit;

// The timing a painter carries from one frame to the next.
struct TFrameTiming {
    std::uint32_t LastTime = 0;
    // The previous wait, so that half of any overshoot beyond it is taken off the next.
    std::int32_t Lag = 0;
};

// Milliseconds to wait before the next frame, whose delay (in units) was carried from the
// previous frame, now being the clock after the frame was rendered. At speed 1 or more
// the wait is the delay scaled by 100 / speed less half the overshoot of the last wait;
// below 1 a threaded painter waits endlessly (TWakeUpEvent::Infinite) and any other
// FallbackWait. Updates the timing's last time and lag.
std::int32_t FrameWait(int delayUnits, std::int32_t speed, bool threaded, std::uint32_t now,
                       TFrameTiming& timing);

}  // namespace pixmoor
