/*
 * Measures handing calls from several threads to a scheduler that runs them as it steps frames.
 * Each iteration makes its own scheduler and threads, so starting and joining them is timed too.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "modules/framework/runtime/scheduler.h"

namespace {

using modules::general::Scheduler;
using modules::general::SchedulerAction;

// 100,000 calls handed to the main thread from four threads while it steps frames, until all of them have run.
void DispatchFromFourThreads(benchmark::State& state) {
    constexpr int kThreads = 4;
    // Must divide evenly by kThreads: each thread hands over 25,000 calls, and with a remainder
    // the count would stay short and the frame loop would never end.
    constexpr int kCalls = 100'000;
    int owner = 0;
    for (auto _ : state) {
        Scheduler scheduler;
        std::atomic<int> ran{0};
        const SchedulerAction count([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < kCalls / kThreads; ++i) scheduler.CallMethodFromEngineThread(&owner, count);
            });
        }
        while (ran.load(std::memory_order_relaxed) < kCalls) scheduler.FrameStep(0.016f, 0.016f);
        for (auto& thread : threads) thread.join();
        scheduler.FrameStep(0.016f, 0.016f);
    }
}
BENCHMARK(DispatchFromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
