#pragma once

namespace pixmoor {

// Handles every pending window event and the steps other threads queued for the main
// thread, so the window stays alive during long work on the main thread.
void ProcessMessages();

// While it lives, the event loop runs the steps other threads hand to the main thread as
// soon as they arrive (an animation playing in a preview pane, say), not only when long
// work calls ProcessMessages; and a wait on the main thread (an animation played without
// a thread of its own) keeps handling the window's events and gives way to a quit.
class TMainThreadStepsPump {
public:
    TMainThreadStepsPump();
    ~TMainThreadStepsPump();
    TMainThreadStepsPump(const TMainThreadStepsPump&) = delete;
    TMainThreadStepsPump& operator=(const TMainThreadStepsPump&) = delete;
};

}  // namespace pixmoor
