#pragma once

#include <cstdint>

namespace pixmoor {

// A thread's priority as the form library names it, in its order.
using TThreadPriority = std::uint8_t;
inline constexpr TThreadPriority tpIdle = 0;
inline constexpr TThreadPriority tpLowest = 1;
inline constexpr TThreadPriority tpLower = 2;
inline constexpr TThreadPriority tpNormal = 3;
inline constexpr TThreadPriority tpHigher = 4;
inline constexpr TThreadPriority tpHighest = 5;
inline constexpr TThreadPriority tpTimeCritical = 6;

// Linux gives an ordinary thread no priority levels, only a nice value of its own, so each
// level maps onto one: 19, 10, 5, 0, -5, -10, -20. Levels beyond these clamp to the ends.
int NiceValueOf(TThreadPriority priority);

// The kernel's number of the calling thread, which names it to the calls below.
int CurrentThreadId();

// Gives the thread the level's nice value. Raising a thread above the nice value it had
// needs a privilege that ordinary users lack; the system then refuses and the thread keeps
// what it had, which is all that can be honoured. Returns whether the level was set.
bool SetThreadPriority(int threadId, TThreadPriority priority);

// The thread's nice value as the system reports it.
int ThreadNiceValue(int threadId);

}  // namespace pixmoor
