/*
 * Stress test for queueing calls into one scheduler from four threads while the main thread keeps
 * stepping it. Atomic counters show that no call is lost, run twice or run on a worker.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "modules/framework/runtime/scheduler.h"

namespace modules::general {
namespace {

// Native and worker callbacks hand their follow-up to the scheduler while the main thread steps frames.
TEST(SchedulerThreads, CallsQueuedFromManyThreadsRunOnceEachOnTheMainThread) {
    Scheduler scheduler;
    const auto mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 2000;
    std::atomic<int> ran{0};
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};
    // Only its address matters: all threads share this one owner, so a pause by target also
    // reaches tasks queued by the others.
    int owner = 0;

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kCallsEach; ++i) {
                const auto task = scheduler.CallMethodFromEngineThread(&owner, SchedulerAction([&] {
                    ran.fetch_add(1);
                    if (std::this_thread::get_id() != mainThread) offMain.fetch_add(1);
                }));
                if (i % 50 == 0) {
                    scheduler.PauseAllMethodForTarget(&owner);
                    scheduler.UnpauseAllMethodForTarget(&owner);
                    task->SetInterval(0);
                }
            }
            // Counted after the thread's last call, so once the stepping loop ends every call has
            // been queued.
            finished.fetch_add(1);
        });
    }
    while (finished.load() < kThreads) scheduler.FrameStep(0.016f, 0.016f);
    for (auto& thread : threads) thread.join();
    // Calls queued after the loop's last step run in this one, and the step after it drops the
    // finished tasks, which brings activeCount to zero.
    scheduler.FrameStep(0.016f, 0.016f);
    scheduler.FrameStep(0.016f, 0.016f);

    EXPECT_EQ(ran.load(), kThreads * kCallsEach);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(scheduler.activeCount(), 0u);
}

}  // namespace
}  // namespace modules::general
