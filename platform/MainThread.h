#pragma once

#include <functional>

namespace pixmoor {

// Steps that a worker thread hands to the main thread. The GUI pumps the queue from its
// event loop; tests pump it by hand with CheckSynchronize.

bool IsMainThread();

// Runs the step on the main thread and waits for it. Called on the main thread, it runs
// the step at once. An exception thrown by the step is raised again in the caller.
void Synchronize(const std::function<void()>& step);

// Hands the step to the main thread without waiting for it; a worker uses it for its last
// words, which must run after the worker has let go of everything.
void Queue(std::function<void()> step);

// Runs every pending step (main thread only). Returns whether any step ran. An exception
// of a queued step leaves here; the steps behind it stay pending.
bool CheckSynchronize();

// Called from a worker each time it adds a step, so that an event loop can schedule a
// CheckSynchronize instead of polling. Install it on the main thread before any worker
// starts; an empty function removes it.
void SetSynchronizeWakeUp(std::function<void()> wakeUp);

}  // namespace pixmoor
