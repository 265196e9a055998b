/*
 * Exercises the main-thread queue. Synchronize hands a step to the main thread and returns once it
 * has run, re-raising the step's exception in the caller. Queue hands a step over without waiting.
 * CheckSynchronize, called on the main thread, runs pending steps and reports whether it ran any,
 * and SetSynchronizeWakeUp installs a callback fired when a worker adds a step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/MainThread.h"

namespace pixmoor {
namespace {

// Runs the work on a worker thread while this (main) thread pumps the queue.
void RunOnWorkerWhilePumping(const std::function<void()>& work) {
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        work();
        workerDone = true;
    });
    // Pumping until the worker ends lets a worker waiting in Synchronize have its step run on this
    // thread. The flag is atomic because both threads use it.
    while (!workerDone) {
        CheckSynchronize();
        std::this_thread::yield();
    }
    worker.join();
}

TEST(MainThread, WorkerStepsRunOnTheMainThreadWhenPumped) {
    std::atomic<bool> ranOnMain{false};
    RunOnWorkerWhilePumping([&] { Synchronize([&] { ranOnMain = IsMainThread(); }); });
    EXPECT_TRUE(ranOnMain);
}

TEST(MainThread, AFailingStepRaisesInTheWorker) {
    std::atomic<bool> caught{false};
    RunOnWorkerWhilePumping([&] {
        try {
            Synchronize([] { throw std::runtime_error("step failed"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    EXPECT_TRUE(caught);
}

TEST(MainThread, OnTheMainThreadAStepRunsAtOnce) {
    bool ran = false;
    Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    // Run inline, the step left nothing in the queue.
    EXPECT_FALSE(CheckSynchronize());
}

TEST(MainThread, AQueuedStepRunsOnTheMainThreadWithoutHoldingTheWorker) {
    std::atomic<bool> ranOnMain{false};
    std::thread worker([&] { Queue([&] { ranOnMain = IsMainThread(); }); });
    // The worker ends before anything is pumped: it never waited for its step.
    worker.join();
    EXPECT_FALSE(ranOnMain);
    EXPECT_TRUE(CheckSynchronize());
    EXPECT_TRUE(ranOnMain);
}

TEST(MainThread, TheWakeUpHearsOfEveryStepAWorkerAdds) {
    std::atomic<int> wakeUps{0};
    SetSynchronizeWakeUp([&] { ++wakeUps; });
    RunOnWorkerWhilePumping([] {
        Synchronize([] {});
        Queue([] {});
    });
    // The wake-up is cleared before the last pump, which drains any step still queued. One call
    // each for Synchronize and Queue makes 2.
    SetSynchronizeWakeUp({});
    CheckSynchronize();
    EXPECT_EQ(wakeUps, 2);
}

}  // namespace
}  // namespace pixmoor
