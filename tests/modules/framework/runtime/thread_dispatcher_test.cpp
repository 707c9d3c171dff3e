#include "modules/framework/runtime/thread_dispatcher.h"

#include <thread>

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
        ThreadDispatcher::Initialize();
    }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());

    int calls = 0;
    std::thread([&] { ThreadDispatcher::CheckThreadAttach([&] { ++calls; }); }).join();
    ThreadDispatcher::CheckThreadAttach([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace modules::general
