/*
 * Checks how ThreadDispatcher tells the main thread from the others and how it wraps work in the
 * hooks of a native runtime. The recorded main thread is state shared by all threads, so the steps
 * run in a fixed order: nothing recorded, recorded, then hooks installed. Each worker is joined
 * before its result is read.
 */
#include "modules/framework/runtime/thread_dispatcher.h"
#include "engine/base/scoped_install.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace modules::general {
namespace {

TEST(ThreadDispatcher, EveryThreadIsMainUntilTheMainThreadIsRecorded) {
    bool workerIsMain = false;
    std::thread([&] { workerIsMain = ThreadDispatcher::IsMainThread(); }).join();
    EXPECT_TRUE(workerIsMain);

    ThreadDispatcher::Initialize();
    std::thread([&] {
        workerIsMain = ThreadDispatcher::IsMainThread();
        // A later call from a worker must not move the record, or the test thread would no longer
        // count as main below.
        ThreadDispatcher::Initialize();
    }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());

    int calls = 0;
    std::thread([&] { ThreadDispatcher::CheckThreadAttach([&] { ++calls; }); }).join();
    ThreadDispatcher::CheckThreadAttach([&] { ++calls; });
    EXPECT_EQ(calls, 2);

    // Only a call from another thread is attached, for its duration, also when it fails.
    std::vector<std::string> log;
    std::mutex logLock;
    auto note = [&](const char* what) {
        const std::lock_guard lock(logLock);
        log.emplace_back(what);
    };
    // Declared after log and note, so it is destroyed before the objects its hooks refer to.
    const engine::ScopedInstall runtimeInstalled(&ThreadDispatcher::UseNativeRuntime,
                                                 {[&] { note("attach"); }, [&] { note("detach"); }});
    ThreadDispatcher::CheckThreadAttach([&] { note("main"); });
    std::thread([&] { ThreadDispatcher::CheckThreadAttach([&] { note("worker"); }); }).join();
    // The exception has to pass through CheckThreadAttach and be caught inside the thread
    // function, since one that escapes a std::thread ends the process.
    std::thread([&] {
        EXPECT_THROW(ThreadDispatcher::CheckThreadAttach([] { throw std::runtime_error("native call failed"); }),
                     std::runtime_error);
    }).join();
    EXPECT_EQ(log, (std::vector<std::string>{"main", "attach", "worker", "detach", "attach", "detach"}));
}

}  // namespace
}  // namespace modules::general
