#pragma once

#include <cstdint>

namespace pixmoor {

class TWakeUpEvent;

// Time as the animation painter sees it: the millisecond counter, the sleeps of a painter
// that runs on the caller's thread, and the waits of a threaded painter. Tests put in a
// clock of their own so that frame timing is checked without waiting.
class TPainterClock {
public:
    virtual ~TPainterClock() = default;
    // A 32-bit counter that wraps; differences are taken modulo 2^32.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Sleep(int milliseconds) = 0;
    // Blocks on the event for the milliseconds (TWakeUpEvent::Infinite: until signalled);
    // true when the event rather than the time-out ended the wait.
    virtual bool WaitFor(TWakeUpEvent& event, int milliseconds) = 0;
};

// The real clock.
TPainterClock& SystemPainterClock();

}  // namespace pixmoor
