#pragma once

#include <functional>

namespace pixmoor {

// Steps that a worker thread hands to the main thread. The GUI pumps the queue from its
// event loop; tests pump it by hand with CheckSynchronize.

bool IsMainThread();

// Runs the step on the main thread and waits for it. Called on the main thread, it runs
// the step at once. An exception thrown by the step is raised again in the caller.
void Synchronize(const std::function<void()>& step);

// Runs every pending step (main thread only). Returns whether any step ran.
bool CheckSynchronize();

}  // namespace pixmoor
