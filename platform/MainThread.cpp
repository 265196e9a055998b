/*
 * A single process-wide queue through which worker threads pass steps to the main thread.
 * Synchronize blocks the worker until its step has run, Queue hands the step over and returns, and
 * CheckSynchronize runs the steps in order on the main thread, called directly or through
 * ProcessPendingMessages. The queue's mutex guards the list, each step's done flag and the wake-up
 * hook; the steps themselves run without it, so they may queue further steps.
 */
#include "platform/MainThread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace pixmoor {

namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThreadId = std::this_thread::get_id();

// A waited step lives on its worker's stack; a queued one is owned by the queue.
struct PendingStep {
    std::function<void()> step;
    bool waited = false;
    // Filled only for a waited step; it is rethrown on the worker.
    std::exception_ptr failure;
    // Written under the queue's mutex; the worker's wait predicate reads it.
    bool done = false;
};

struct SyncQueue {
    std::mutex mutex;
    std::condition_variable finished;
    std::deque<PendingStep*> pending;
    // Called with the mutex held, so it must not call Queue, Synchronize or SetSynchronizeWakeUp,
    // which lock it again.
    std::function<void()> wakeUp;
};

std::function<bool()>& WindowMessageHandler() {
    static std::function<bool()> handler;
    return handler;
}

SyncQueue& TheQueue() {
    static SyncQueue queue;
    return queue;
}

void Enqueue(SyncQueue& queue, PendingStep* step) {
    queue.pending.push_back(step);
    if (queue.wakeUp) {
        queue.wakeUp();
    }
}

}  // namespace

bool IsMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

void Synchronize(const std::function<void()>& step) {
    if (IsMainThread()) {
        step();
        return;
    }
    SyncQueue& queue = TheQueue();
    // The step lives on this stack, and the wait below keeps it alive until the main thread has
    // finished with it.
    PendingStep pending{step, true, nullptr, false};
    std::unique_lock lock(queue.mutex);
    Enqueue(queue, &pending);
    queue.finished.wait(lock, [&] { return pending.done; });
    if (pending.failure) {
        std::rethrow_exception(pending.failure);
    }
}

void Queue(std::function<void()> step) {
    SyncQueue& queue = TheQueue();
    auto pending =
        std::make_unique<PendingStep>(PendingStep{std::move(step), false, nullptr, false});
    const std::lock_guard lock(queue.mutex);
    Enqueue(queue, pending.release());
}

bool CheckSynchronize() {
    SyncQueue& queue = TheQueue();
    bool ranAny = false;
    for (;;) {
        PendingStep* next = nullptr;
        {
            const std::lock_guard lock(queue.mutex);
            if (queue.pending.empty()) {
                break;
            }
            next = queue.pending.front();
            queue.pending.pop_front();
        }
        ranAny = true;
        // A queued step is freed by the unique_ptr even when it throws, and its exception then
        // leaves CheckSynchronize.
        if (!next->waited) {
            const std::unique_ptr<PendingStep> owned(next);
            owned->step();
            continue;
        }
        try {
            next->step();
        } catch (...) {
            next->failure = std::current_exception();
        }
        {
            const std::lock_guard lock(queue.mutex);
            // Once done is set and the lock released, the worker may return and destroy the step,
            // so next is not touched again.
            next->done = true;
        }
        // notify_all because several workers may wait on the same condition; each one checks its
        // own done flag.
        queue.finished.notify_all();
    }
    return ranAny;
}

bool ProcessPendingMessages() {
    const std::function<bool()>& handler = WindowMessageHandler();
    // With no handler there is no quit request, so the caller goes on.
    const bool goOn = !handler || handler();
    if (IsMainThread()) {
        CheckSynchronize();
    }
    return goOn;
}

void SetWindowMessageHandler(std::function<bool()> handler) {
    WindowMessageHandler() = std::move(handler);
}

void SetSynchronizeWakeUp(std::function<void()> wakeUp) {
    SyncQueue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    queue.wakeUp = std::move(wakeUp);
}

}  // namespace pixmoor
