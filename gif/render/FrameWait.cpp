#include "gif/render/FrameWait.h"

#include <limits>
#include <optional>

#include "gif/render/WakeUpEvent.h"
#include "platform/MulDiv.h"

namespace pixmoor {

namespace {

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// The scaled wait, or nothing when the arithmetic leaves 32 bits.
std::optional<std::int32_t> ScaledWait(int delayUnits, std::int32_t speed, std::uint32_t now,
                                       const TFrameTiming& timing) {
    const std::int64_t elapsed = static_cast<std::uint32_t>(now - timing.LastTime);
    const std::int64_t half = (elapsed - timing.Lag) / 2;
    const std::int64_t wanted = std::int64_t{delayUnits} * MillisecondsPerDelayUnit - half;
    // MulDiv answers -1 for an overflow, which is also a real result; check the range
    // first so that -1 keeps meaning -1.
    if (!FitsInt32(wanted) || !FitsInt32(wanted * 100 / speed)) {
        return std::nullopt;
    }
    return MulDiv(static_cast<std::int32_t>(wanted), 100, speed);
}

}  // namespace

std::int32_t FrameWait(int delayUnits, std::int32_t speed, bool threaded, std::uint32_t now,
                       TFrameTiming& timing) {
    std::int32_t wait = 0;
    if (speed >= 1) {
        const std::optional<std::int32_t> scaled = ScaledWait(delayUnits, speed, now, timing);
        wait = scaled.value_or(FallbackWait);
        timing.Lag = scaled.value_or(0);
    } else {
        wait = threaded ? TWakeUpEvent::Infinite : FallbackWait;
    }
    timing.LastTime = now;
    return wait;
}

}  // namespace pixmoor
