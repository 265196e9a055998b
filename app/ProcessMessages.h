#pragma once

namespace pixmoor {

// Handles every pending window event and the steps other threads queued for the main
// thread, so the window stays alive during long work on the main thread.
void ProcessMessages();

}  // namespace pixmoor
