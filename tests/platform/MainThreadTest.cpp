#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/MainThread.h"

namespace pixmoor {
namespace {

TEST(MainThread, WorkerStepsRunOnTheMainThreadWhenPumped) {
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        Synchronize([&] { ranOnMain = IsMainThread(); });
        workerDone = true;
    });
    while (!workerDone) {
        CheckSynchronize();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST(MainThread, AFailingStepRaisesInTheWorker) {
    std::atomic<bool> caught{false};
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        try {
            Synchronize([] { throw std::runtime_error("step failed"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
        workerDone = true;
    });
    while (!workerDone) {
        CheckSynchronize();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_TRUE(caught);
}

TEST(MainThread, OnTheMainThreadAStepRunsAtOnce) {
    bool ran = false;
    Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(CheckSynchronize());
}

}  // namespace
}  // namespace pixmoor
