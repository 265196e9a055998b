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

// Handles every pending window message of the calling thread, then the pending steps when
// it is the main thread. False when the application was asked to quit meanwhile: the
// request stays with the event loop, so that the program still ends, and whoever waits
// here gives up its wait.
bool ProcessPendingMessages();

// How the GUI handles its pending window messages, returning false on a quit request; an
// empty function removes it. Without one there are no window messages, only steps.
void SetWindowMessageHandler(std::function<bool()> handler);

// Called from a worker each time it adds a step, so that an event loop can schedule a
// CheckSynchronize instead of polling. Install it on the main thread before any worker
// starts; an empty function removes it.
void SetSynchronizeWakeUp(std::function<void()> wakeUp);

}  // namespace pixmoor
