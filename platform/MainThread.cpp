#include "platform/MainThread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace pixmoor {

namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThreadId = std::this_thread::get_id();

struct PendingStep {
    const std::function<void()>* step = nullptr;
    std::exception_ptr failure;
    bool done = false;
};

struct SyncQueue {
    std::mutex mutex;
    std::condition_variable finished;
    std::deque<PendingStep*> pending;
};

SyncQueue& Queue() {
    static SyncQueue queue;
    return queue;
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
    SyncQueue& queue = Queue();
    PendingStep pending{&step, nullptr, false};
    std::unique_lock lock(queue.mutex);
    queue.pending.push_back(&pending);
    queue.finished.wait(lock, [&] { return pending.done; });
    if (pending.failure) {
        std::rethrow_exception(pending.failure);
    }
}

bool CheckSynchronize() {
    SyncQueue& queue = Queue();
    bool ranAny = false;
    for (;;) {
        PendingStep* next = nullptr;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.pending.empty()) {
                break;
            }
            next = queue.pending.front();
            queue.pending.pop_front();
        }
        try {
            (*next->step)();
        } catch (...) {
            next->failure = std::current_exception();
        }
        {
            std::lock_guard lock(queue.mutex);
            next->done = true;
        }
        queue.finished.notify_all();
        ranAny = true;
    }
    return ranAny;
}

}  // namespace pixmoor
