/*
 * Tests tasks together with what completes and resumes them: the thread pool, the main thread
 * queue, cancellation and game timers. Work finishes on a pool thread, through a TaskSource or in
 * a timer's Tick; a coroutine on the main thread that had to wait then goes on when the queue is
 * drained. The tests therefore play the frame loop themselves, calling Tick before Drain where
 * timers are involved. Tests that only read a task's state, or block in Wait, need no queue.
 */
#include "engine/base/tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/game_timers.h"
#include "engine/base/main_thread.h"
#include "engine/base/thread_pool.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

// Runs the frame's share of task work until `done` holds or too many frames pass.
template <class Done>
bool DrainUntil(MainThreadQueue& queue, Done done) {
    // The sleep gives workers time to finish. With 2000 rounds of at least a millisecond, a task
    // that never ends fails the test after some seconds instead of hanging it.
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
        queue.Drain();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct Watched : Trackable {};

Task<int> SumOnWorkers(ThreadPool& pool, std::thread::id& resumedOn) {
    const int a = co_await pool.Run([] { return 20; });
    const int b = co_await pool.Run([] { return 22; });
    // Recorded after both awaits, so it shows where the coroutine went on, not where the work ran.
    resumedOn = std::this_thread::get_id();
    co_return a + b;
}

TEST(Tasks, AnAwaitOnTheMainThreadResumesThereThroughTheQueue) {
    // The queue is not passed to the coroutine, yet its awaits resume through it, so it has to
    // exist on this thread before the first await.
    MainThreadQueue queue;
    ThreadPool pool(2);
    std::thread::id resumedOn;
    auto task = SumOnWorkers(pool, resumedOn);
    ASSERT_TRUE(DrainUntil(queue, [&] { return task.done(); }));
    EXPECT_EQ(task.Get(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Tasks, InlinePoolRunsWorkAtOnceOnTheCallingThread) {
    MainThreadQueue queue;
    // A pool without workers runs each job inside Run, so the awaits find finished tasks and do
    // not suspend.
    ThreadPool pool(0);
    std::thread::id resumedOn;
    auto task = SumOnWorkers(pool, resumedOn);
    EXPECT_TRUE(task.succeeded()) << "nothing waited, so nothing needed the frame";
    EXPECT_EQ(task.Get(), 42);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(Tasks, FailuresAndCancellationsReachTheReader) {
    ThreadPool pool(1);
    auto failing = pool.Run([]() -> int { throw std::runtime_error("disk on fire"); });
    // The job runs on a worker, so its state is settled only after Wait.
    failing.Wait();
    EXPECT_TRUE(failing.failed());
    EXPECT_THROW(failing.Get(), std::runtime_error);

    CancellationSource cancel;
    // Cancelled before Run is called, so the job must be skipped altogether and not merely have
    // its result dropped.
    cancel.Cancel();
    bool ran = false;
    auto skipped = pool.Run([&] { ran = true; }, cancel.token());
    skipped.Wait();
    EXPECT_TRUE(skipped.cancelled());
    EXPECT_FALSE(ran);
    EXPECT_THROW(skipped.Get(), TaskCancelledError);

    TaskSource<int> pending;
    // Reading an unfinished task is an error and does not block; waiting has to be asked for with
    // Wait.
    EXPECT_THROW(pending.task().Get(), std::logic_error);
    EXPECT_TRUE(pending.SetResult(3));
    EXPECT_FALSE(pending.SetError(nullptr)) << "the first outcome stands";
    EXPECT_EQ(pending.task().Get(), 3);

    Task<int> abandoned;
    {
        TaskSource<int> source;
        abandoned = source.task();
        // Copies feed the same task, so the cancellation comes when the last of them is destroyed.
        TaskSource<int> copy = source;
    }
    EXPECT_TRUE(abandoned.cancelled()) << "no answer can come once every source is gone";
}

TEST(Tasks, WhenAllKeepsTheOrderAndReportsTheFirstFailure) {
    ThreadPool pool(3);
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(pool.Run([i] { return i * i; }));
    auto all = WhenAll(tasks);
    all.Wait();
    ASSERT_TRUE(all.succeeded());
    // Three workers may finish in any order, but results stay at the index of their input.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(all.Get()[i], i * i);

    TaskSource<void> first, second;
    auto both = WhenAll(std::vector{first.task(), second.task(), Task<void>::Completed()});
    second.SetError(std::make_exception_ptr(std::runtime_error("second")));
    // A failure does not end the combined task early: it stays open until the last input is
    // finished.
    EXPECT_FALSE(both.done());
    first.SetCancelled();
    // One input is cancelled and one failed, and the failure is what the combined task reports.
    ASSERT_TRUE(both.failed());
    EXPECT_THROW(both.Get(), std::runtime_error);

    // With no inputs there is nothing to wait for, so the result is ready at once.
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).succeeded());
    EXPECT_EQ(Task<int>::FromResult(5).Get(), 5);
}

TEST(Tasks, ThenRunsOnTheMainThreadOnlyWhileItsOwnerLives) {
    MainThreadQueue queue;
    TaskSource<int> source;
    std::optional<Watched> owner(std::in_place);
    int seen = 0, dead = 0;
    source.task().Then(Owner(*owner), [&](const Task<int>& task) { seen = task.Get(); });
    std::optional<Watched> dying(std::in_place);
    source.task().Then(Owner(*dying), [&](const Task<int>&) { ++dead; });
    // Joining the thread ensures that the result is set before the owner below dies, so both
    // continuations are already due.
    std::thread([&] { source.SetResult(9); }).join();
    // This owner dies between the result and the drain, so its life has to be checked when the
    // continuation is about to run, not when it is queued.
    dying.reset();
    EXPECT_EQ(seen, 0) << "nothing runs before the frame drains the queue";
    queue.Drain();
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(dead, 0);
}

TEST(MainThreadQueue, RunsWorkFromEveryThreadInTheOrderPosted) {
    MainThreadQueue queue;
    std::atomic<int> ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            EXPECT_FALSE(queue.IsMainThread());
            for (int i = 0; i < 100; ++i) queue.Post([&] { ++ran; });
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(queue.IsMainThread());
    // Drain returns how many pieces of work it ran: 4 threads with 100 each.
    EXPECT_EQ(queue.Drain(), 400u);
    EXPECT_EQ(ran, 400);

    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    // The count includes the piece posted during the drain: two that were waiting and one nested.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector{1, 2, 3})) << "what the work posts runs in the same drain, after what was waiting";

    testsupport::ExpectedError expected("task broke");
    queue.Post([] { throw std::runtime_error("task broke"); });
    queue.Post([&] { order.push_back(4); });
    queue.Drain();
    EXPECT_EQ(order.back(), 4) << "a failing task does not stop the ones after it";
}

// The task is taken by value, so the coroutine keeps its own copy while it is suspended.
Task<int> AddOne(Task<int> input) { co_return co_await input + 1; }

TEST(MainThreadQueue, AChainOfAwaitsEndsInTheDrainInWhichItsFirstLinkBecameReady) {
    MainThreadQueue queue;
    TaskSource<int> answer;
    // Each of the three links is suspended on the one before it, so a single answer has to travel
    // through all of them: 1 + 3 = 4.
    const Task<int> last = AddOne(AddOne(AddOne(answer.task())));
    std::thread([&] { answer.SetResult(1); }).join();  // as a request's answer or pool work would
    queue.Drain();
    ASSERT_TRUE(last.done()) << "each link resumes through the queue, so each would otherwise cost a frame";
    EXPECT_EQ(last.Get(), 4);
}

TEST(MainThreadQueue, WorkThatPostsItselfForEverDoesNotHoldTheFrame) {
    MainThreadQueue queue;
    int runs = 0, other = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    queue.Post([&] { ++other; });
    // A round runs what was waiting when it began. The first runs two pieces, this one and the
    // counter, and each later round only the reposted one, which makes one more than the number of
    // rounds.
    EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(MainThreadQueue::kMaxDrainRounds) + 1);
    EXPECT_EQ(runs, MainThreadQueue::kMaxDrainRounds);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(queue.pending(), 1u) << "the next round waits for the next frame";
    queue.Drain();
    // The piece left pending starts the next drain, which is again cut off at the limit.
    EXPECT_EQ(runs, 2 * MainThreadQueue::kMaxDrainRounds);
}

TEST(Cancellation, CallsEachRegisteredCallbackOnceAndNotTheDisposedOnes) {
    CancellationSource source;
    int called = 0, disposed = 0;
    auto kept = source.token().OnCancel([&] { ++called; });
    auto dropped = source.token().OnCancel([&] { ++disposed; });
    // Disposing takes the callback off before the cancellation, and a second Dispose changes
    // nothing.
    dropped.Dispose();
    dropped.Dispose();
    EXPECT_FALSE(source.token().cancelled());
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(disposed, 0);
    EXPECT_TRUE(source.token().cancelled());
    auto late = source.token().OnCancel([&] { ++called; });
    EXPECT_EQ(called, 2) << "registering on a cancelled token calls at once";
    // A token without a source never reports cancellation, so it can serve as a default argument.
    EXPECT_FALSE(CancellationToken().cancelled());
}

Task<void> WaitThenCount(GameTimers& timers, double seconds, TimeKind kind, int& count, CancellationToken token = {}) {
    // If the delay is cancelled, this await throws and the count below stays as it was.
    co_await timers.Delay(seconds, kind, token);
    ++count;
}

TEST(GameTimers, CountScaledOrRealTimeFromTheFrameAndEndCancelled) {
    MainThreadQueue queue;
    GameTimers timers;
    int scaled = 0, unscaled = 0, cancelledCount = 0;
    auto scaledTask = WaitThenCount(timers, 1.0, TimeKind::Scaled, scaled);
    auto unscaledTask = WaitThenCount(timers, 1.0, TimeKind::Unscaled, unscaled);
    for (int frame = 0; frame < 3; ++frame) {
        timers.Tick(0, 0.4);  // a paused game: the time scale is zero
        queue.Drain();
        EXPECT_EQ(unscaled, frame == 2 ? 1 : 0) << "frame " << frame << ": 0.4, 0.8, 1.2 >= 1";
    }
    // Three ticks with a scaled delta of zero have not moved the scaled delay at all.
    EXPECT_EQ(scaled, 0);

    CancellationSource cancel;
    auto cancelledTask = WaitThenCount(timers, 0.5, TimeKind::Scaled, cancelledCount, cancel.token());
    cancel.Cancel();
    // Cancelling ends the delay, but the coroutine waiting on it learns of that only through the
    // queue.
    queue.Drain();
    EXPECT_TRUE(cancelledTask.cancelled()) << "the awaiting coroutine ends with the cancellation";
    EXPECT_EQ(cancelledCount, 0);
    // The cancelled delay has left the list, and the scaled one from the start is still waiting.
    EXPECT_EQ(timers.pending(), 1u);

    timers.Tick(1.0, 1.0);
    queue.Drain();
    EXPECT_EQ(scaled, 1);
    EXPECT_TRUE(scaledTask.succeeded());
}

struct Waiter : Trackable {
    int woke = 0;
};

Task<void> WakeLater(GameTimers& timers, Waiter& waiter) {
    // The coroutine holds only a reference to the waiter, so binding the delay to its owner is
    // what keeps the next line from touching a destroyed object.
    co_await timers.Delay(Owner(waiter), 1);
    ++waiter.woke;  // never reached once the waiter is gone
}

TEST(GameTimers, ADelayBoundToAnOwnerEndsCancelledWhenTheOwnerDies) {
    MainThreadQueue queue;
    GameTimers timers;
    std::optional<Waiter> waiter(std::in_place);
    auto task = WakeLater(timers, *waiter);
    waiter.reset();
    // Two seconds would have completed the one-second delay, so the cancellation is due to the
    // dead owner and not to missing time.
    timers.Tick(2, 2);
    queue.Drain();
    EXPECT_TRUE(task.cancelled());
    EXPECT_EQ(timers.pending(), 0u);
}

TEST(GameTimers, ADelayOfZeroEndsInTheNextTickAndShutdownCancelsTheRest) {
    Task<void> zero, forever;
    {
        GameTimers timers;
        zero = timers.Delay(0);
        forever = timers.Delay(100);
        // Even a delay of zero waits for a Tick, so it never ends inside the call that made it.
        EXPECT_FALSE(zero.done());
        timers.Tick(0, 0);
        EXPECT_TRUE(zero.succeeded());
    }
    // Destroying the timers settles the open delay, so whoever waits for it is not left hanging.
    EXPECT_TRUE(forever.cancelled());
}

}  // namespace
}  // namespace engine
