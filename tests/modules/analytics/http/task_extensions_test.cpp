/*
 * Checks a delay that treats cancellation as a normal end, and the posting of work to the engine's
 * main thread. The loop supplies the clock for the first and the queue for the second, and nothing
 * posted runs until it takes a frame.
 */
#include "modules/analytics/http/task_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/support/logged_errors.h"

namespace modules::http {
namespace {

TEST(TaskExtensionsTest, ADelayWithoutExceptionEndsNormallyWhenCalledOff) {
    testsupport::HttpTestLoop loop;
    const double start = loop.now();
    auto full = loop.Await(TaskExtensions::DelayWithoutException(500, {}));
    EXPECT_TRUE(full.succeeded());
    EXPECT_NEAR(loop.now() - start, 0.5, 0.05);

    engine::CancellationSource cancel;
    // Ten seconds is far more than the test runs the loop, so only the cancellation can end this
    // delay.
    auto cut = TaskExtensions::DelayWithoutException(10000, cancel.token());
    loop.RunUntil([] { return false; }, 0.2);
    cancel.Cancel();
    EXPECT_TRUE(loop.Await(cut, 0.1).succeeded());
    EXPECT_TRUE(TaskExtensions::DelayWithoutException(10000, cancel.token()).succeeded())
        << "at once when already called off";
}

TEST(TaskExtensionsTest, WorkIsPostedToALaterTurnOfTheMainThreadOnly) {
    testsupport::HttpTestLoop loop;
    std::vector<std::string> ran;
    TaskExtensions::PostToOnEngineThread<std::string>([&](std::string text) { ran.push_back(text); }, "one");
    TaskExtensions::PostToOnEngineThread<std::string, int>(
        [&](std::string text, int number) { ran.push_back(text + std::to_string(number)); }, "two", 2);
    // A null callback is accepted and skipped: the frame below leaves just the two other entries,
    // in the order they were posted.
    TaskExtensions::PostToOnEngineThread<int>(nullptr, 3);
    EXPECT_TRUE(ran.empty()) << "nothing runs before the queue's next turn";
    loop.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two2"}));

    testsupport::ExpectedError error("Current SynchronizationContext is null.");
    bool threw = false;
    // The exception is caught inside the thread because one that escaped would end the program.
    // The join comes before the flag is read, so a plain bool is enough.
    std::thread([&] {
        try {
            TaskExtensions::GetSynchronizationContext();
        } catch (const std::logic_error&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
}

}  // namespace
}  // namespace modules::http
