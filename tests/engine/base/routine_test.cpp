/*
 * Drives coroutine routines by hand through a RoutineRunner, with Update standing for a frame and
 * FixedUpdate for a physics step. Start runs a routine up to its first wait, and later calls
 * resume it when that wait is over. The tests follow the order of these resumptions through logs
 * and counters, then cover the ways a routine ends: running out, a dead owner, Stop and an
 * exception. The last test joins routines to tasks.
 */
#include "engine/base/routine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/logged_errors.h"

namespace engine {
namespace {

struct Script : Trackable {
    std::vector<std::string> log;
};

// The coroutine keeps a reference to the log, not a copy, so the log has to live until the last
// resumption.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await NextFixedStep();
    log.push_back("fixed");
    co_await WaitSeconds{1.0f};
    log.push_back("seconds");
    co_await WaitUnscaledSeconds{0.5f};
    log.push_back("unscaled");
}

TEST(Routine, RunsAtOnceToItsFirstWaitAndThenOnceTheFrameEndsEachWait) {
    RoutineRunner runner;
    std::vector<std::string> log;
    auto handle = runner.Start(Owner(), Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"start"});

    runner.FixedUpdate();
    EXPECT_EQ(log.size(), 1u) << "waiting for a frame, not a fixed step";
    runner.Update(0.1f, 0.1f);
    EXPECT_EQ(log.back(), "frame");
    // The routine now waits for a fixed step, so another frame leaves it where it is.
    runner.Update(0.1f, 0.1f);
    EXPECT_EQ(log.back(), "frame");
    runner.FixedUpdate();
    EXPECT_EQ(log.back(), "fixed");

    runner.Update(0.6f, 0.6f);
    runner.Update(0.0f, 5.0f);  // a paused game does not count towards scaled seconds
    EXPECT_EQ(log.back(), "fixed");
    // Scaled time reaches 0.6 + 0 + 0.4 = 1 second here; the 5 real seconds in between added
    // nothing.
    runner.Update(0.4f, 0.4f);
    EXPECT_EQ(log.back(), "seconds");
    // Scaled time stands still here, so only the unscaled half second can end this wait.
    runner.Update(0.0f, 0.5f);
    EXPECT_EQ(log.back(), "unscaled");
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(runner.size(), 0u);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
}

Routine Outer(std::vector<std::string>& log, bool& ready) {
    // The inner routine is started by this await, and its first wait suspends the outer one as
    // well.
    co_await Inner(log);
    log.push_back("outer");
    co_await WaitUntil{[&] { return ready; }};
    log.push_back("ready");
}

TEST(Routine, AnAwaitedRoutineRunsInsideAndTheOuterGoesOnInTheSameFrame) {
    RoutineRunner runner;
    std::vector<std::string> log;
    bool ready = false;
    runner.Start(Owner(), Outer(log, ready));
    EXPECT_EQ(log, std::vector<std::string>{"inner"});
    runner.Update(0.016f, 0.016f);
    // One Update ends the inner routine, resumes the outer one and takes it on to WaitUntil, so
    // nesting costs no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer"}));
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(log.back(), "outer");
    ready = true;
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(log.back(), "ready");
}

Routine Forever(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

TEST(Routine, NeverResumesIntoADeadOwnerAndStopsSafelyTwice) {
    RoutineRunner runner;
    int frames = 0;
    std::optional<Script> owner(std::in_place);
    auto handle = runner.Start(Owner(*owner), Forever(frames));
    runner.Update(0.016f, 0.016f);
    // Start made the first pass through the loop and Update the second.
    EXPECT_EQ(frames, 2);
    // The routine never finishes by itself, so only the owner's death can end it.
    owner.reset();
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(handle.running());

    int other = 0;
    auto stopped = runner.Start(Owner(), Forever(other));
    stopped.Stop();
    stopped.Stop();
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(runner.size(), 0u);
    // A handle that was never given a routine can be stopped without effect.
    RoutineHandle().Stop();
}

// Takes the handle by reference because the caller assigns it only when Start returns. The wait
// before the first Stop lets that assignment happen; without it, Stop would act on an empty
// handle.
Routine StopsItself(RoutineHandle& self, int& after) {
    co_await NextFrame();
    self.Stop();
    self.Stop();
    ++after;  // it runs on to its next wait, then ends there
    co_await NextFrame();
    ++after;
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad wheel");
}

Routine AwaitsThrower(bool& after) {
    // The exception leaves the inner routine through this await, so the line after it is skipped.
    co_await Throws();
    after = true;
}

TEST(Routine, StopsFromInsideItselfAndLogsAFailureWithItsSource) {
    RoutineRunner runner;
    RoutineHandle self;
    int after = 0;
    self = runner.Start(Owner(), StopsItself(self, after));
    runner.Update(0.016f, 0.016f);
    // A second frame shows that the stopped routine does not get past its next wait: the count
    // stays at 1.
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.running());

    testsupport::ExpectedError expected("bad wheel");
    bool afterThrow = false;
    runner.Start(Owner(), AwaitsThrower(afterThrow), "CarScript routine");
    runner.Update(0.016f, 0.016f);
    EXPECT_FALSE(afterThrow);
    // The log names the source passed to Start for the outer routine, although the inner one
    // threw.
    EXPECT_EQ(testsupport::LoggedLines().back().source, "CarScript routine");
    EXPECT_EQ(runner.size(), 0u);
}

Routine AwaitsTask(Task<int> task, int& result) { result = co_await task; }

Routine AwaitsFailingTask(Task<void> task, bool& caught) {
    // A task's cancellation arrives as an exception at the await, so a routine can handle it with
    // an ordinary catch.
    try {
        co_await task;
    } catch (const TaskCancelledError&) {
        caught = true;
    }
}

TEST(Routine, WaitsForATaskByPollingItEachFrame) {
    RoutineRunner runner;
    TaskSource<int> source;
    int result = 0;
    runner.Start(Owner(), AwaitsTask(source.task(), result));
    // The task is still open, so this frame's poll leaves the routine waiting.
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(result, 0);
    source.SetResult(7);
    EXPECT_EQ(result, 0) << "the routine goes on in the frame, not in the finishing call";
    runner.Update(0.016f, 0.016f);
    EXPECT_EQ(result, 7);

    bool caught = false;
    runner.Start(Owner(), AwaitsFailingTask(Task<void>::FromCancelled(), caught));
    EXPECT_TRUE(caught) << "a finished task does not wait for the frame, and its failure reaches the routine";
}

}  // namespace
}  // namespace engine
