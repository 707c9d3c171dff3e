/*
 * Drives the scheduler by hand through FrameStep, whose first argument is game time and whose
 * second is real time, and counts how often the actions of small owners run. Tasks are found again
 * by their owner and action, which is how calls are rescheduled, paused and removed. Removal is
 * deferred: a finished or dropped task leaves the list in a later step, so many checks need one
 * more step before they look at activeCount.
 */
#include "modules/framework/runtime/scheduler.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/runtime_types.h"
#include "tests/support/logged_errors.h"

namespace modules::general {
namespace {

// Counts its own calls. Other does nothing; it gives an owner a second action that is distinct
// from Fire.
struct Owner : engine::Trackable {
    int fired = 0;
    void Fire() { ++fired; }
    void Other() {}
};

TEST(Scheduler, RunsADelayedCallInTheStepThatReachesItsDelay) {
    Scheduler scheduler;
    Owner owner;
    const auto task = scheduler.CallMethodWithDelay(&owner, {&owner, &Owner::Fire}, 1.0f, false);
    scheduler.FrameStep(0.4f, 0.4f);
    scheduler.FrameStep(0.4f, 0.4f);
    EXPECT_EQ(owner.fired, 0);
    // The steps add up to 0.4, 0.8 and 1.2 seconds, so the third one passes the delay of 1 and
    // leaves 0.2 in Elapsed. The finished task is still counted until the next step drops it.
    scheduler.FrameStep(0.4f, 0.4f);
    EXPECT_EQ(owner.fired, 1);
    EXPECT_EQ(scheduler.activeCount(), 1u);
    scheduler.FrameStep(5, 5);
    EXPECT_EQ(owner.fired, 1);
    EXPECT_EQ(scheduler.activeCount(), 0u);
    EXPECT_NEAR(task->Elapsed(), 0.2f, 1e-6f);
}

TEST(Scheduler, UnscaledCallsRunWhileGameTimeStands) {
    Scheduler scheduler;
    Owner scaled, unscaled;
    scheduler.CallMethodWithDelay(&scaled, {&scaled, &Owner::Fire}, 0.5f, false);
    scheduler.CallMethodWithDelay(&unscaled, {&unscaled, &Owner::Fire}, 0.5f, true);
    // Three steps make 0.75 seconds of real time and none of game time, so only the unscaled delay
    // of 0.5 is reached.
    for (int i = 0; i < 3; ++i) scheduler.FrameStep(0, 0.25f);
    EXPECT_EQ(scaled.fired, 0);
    EXPECT_EQ(unscaled.fired, 1);
}

TEST(Scheduler, ARepeatingCallFiresOnceAFrameAndCarriesTheSurplus) {
    Scheduler scheduler;
    Owner owner;
    scheduler.ScheduleMethod(&owner, {&owner, &Owner::Fire}, 1.0f, false);
    // A step of 2.5 seconds covers two intervals but fires once and keeps 1.5. The next step
    // brings that to 1.51, fires again and keeps 0.51, and the third reaches only 0.52, which is
    // short of the interval.
    scheduler.FrameStep(2.5f, 2.5f);
    EXPECT_EQ(owner.fired, 1);
    scheduler.FrameStep(0.01f, 0.01f);
    EXPECT_EQ(owner.fired, 2);
    scheduler.FrameStep(0.01f, 0.01f);
    EXPECT_EQ(owner.fired, 2);

    Owner everyFrame;
    // Without an interval the call is due in every step, even one in which no time passes.
    scheduler.ScheduleMethod(&everyFrame, {&everyFrame, &Owner::Fire});
    for (int i = 0; i < 3; ++i) scheduler.FrameStep(0, 0);
    EXPECT_EQ(everyFrame.fired, 3);
}

TEST(Scheduler, SchedulingAgainChangesTheIntervalOfWhatIsThere) {
    engine::log::SetDebugEnabled(true);
    Scheduler scheduler;
    Owner owner;
    const SchedulerAction fire(&owner, &Owner::Fire);
    scheduler.ScheduleMethod(&owner, fire, 1, false);
    scheduler.FrameStep(0.5f, 0.5f);
    // The half second counted so far does not help towards the new interval: the call is still
    // unfired 2.0 seconds after it was first scheduled, and fires once 2.0 seconds have passed
    // since this change.
    scheduler.ScheduleMethod(&owner, fire, 2, false);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(scheduler.activeCount(), 1u);
    scheduler.FrameStep(1.5f, 1.5f);
    EXPECT_EQ(owner.fired, 0);
    scheduler.FrameStep(0.5f, 0.5f);
    EXPECT_EQ(owner.fired, 1);
    // The line is matched by its start and its end, since the method's name stands between them.
    bool logged = false;
    for (const auto& line : testsupport::LoggedLines()) {
        logged |= line.message.find("Scheduler: update interval for method ") != std::string::npos &&
                  line.message.ends_with(" from: 1 to: 2");
    }
    EXPECT_TRUE(logged);
    engine::log::SetDebugEnabled(false);

    // A pending one-shot of the same owner and action only gets the new interval; nothing repeating is added.
    Owner once;
    const auto task = scheduler.CallMethodWithDelay(&once, {&once, &Owner::Fire}, 5, false);
    scheduler.ScheduleMethod(&once, {&once, &Owner::Fire}, 0.1f, false);
    EXPECT_EQ(task->Interval(), 0.1f);
    // Three steps of 0.1 would let a repeating call fire more than once; the count of 1 shows that
    // the task is still a one-shot.
    for (int i = 0; i < 3; ++i) scheduler.FrameStep(0.1f, 0.1f);
    EXPECT_EQ(once.fired, 1);
}

TEST(Scheduler, RemovalsTakeEffectAtTheNextStep) {
    Scheduler scheduler;
    Owner owner;
    scheduler.ScheduleMethod(&owner, {&owner, &Owner::Fire});
    scheduler.UnscheduleMethod(&owner, {&owner, &Owner::Fire});
    // Scheduling the same owner and action again before the step does not rescue the task already
    // dropped: nothing fires and nothing is left.
    scheduler.ScheduleMethod(&owner, {&owner, &Owner::Fire}, 0, false);
    scheduler.FrameStep(1, 1);
    EXPECT_EQ(owner.fired, 0);
    EXPECT_EQ(scheduler.activeCount(), 0u);

    // An action that drops a later task does not stop it from firing in the same walk.
    Owner first, second;
    // The action below captures this by reference, so in each step it drops whichever task the
    // variable names at that time. Dropping it twice has to be harmless.
    std::shared_ptr<SchedulerTask> later;
    scheduler.ScheduleMethod(&first, SchedulerAction([&] {
        first.Fire();
        scheduler.UnscheduleTask(later);
        scheduler.UnscheduleTask(later);
    }));
    later = scheduler.CallMethodWithDelay(&second, {&second, &Owner::Fire}, 10, false);
    scheduler.ScheduleMethod(&second, {&second, &Owner::Other});
    scheduler.UnscheduleTask(later);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(second.fired, 0);
    // The action of first comes earlier in the walk and marks this task for removal, yet the task
    // still fires in that step. By the next step it is gone, so the count stays at 1.
    later = scheduler.CallMethodWithDelay(&second, {&second, &Owner::Fire}, 0, false);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(second.fired, 1);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(second.fired, 1);

    scheduler.UnscheduleAllMethodForTarget(&first);
    scheduler.UnscheduleAllMethodForTarget(&second);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(scheduler.activeCount(), 0u);
}

TEST(Scheduler, AnEngineThreadCallFromAnActionRunsInTheNextStep) {
    Scheduler scheduler;
    Owner owner;
    scheduler.CallMethodFromEngineThread(&owner, SchedulerAction([&] {
        // Queued while the walk is under way, the inner call is not reached by that walk. An
        // action that queues itself again therefore cannot keep one step running forever.
        scheduler.CallMethodFromEngineThread(&owner, {&owner, &Owner::Fire});
    }));
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(owner.fired, 0);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(owner.fired, 1);
}

TEST(Scheduler, PausingKeepsTheTimeAlreadyCounted) {
    Scheduler scheduler;
    Owner owner;
    const auto task = scheduler.CallMethodWithDelay(&owner, {&owner, &Owner::Fire}, 1, false);
    scheduler.FrameStep(0.7f, 0.7f);
    scheduler.PauseAllMethodForTarget(&owner);
    // The 60 seconds spent paused add nothing to the 0.7 already counted, so 0.3 remains. After
    // unpausing, 0.2 gives 0.9 and a further 0.1 completes the delay.
    scheduler.FrameStep(60, 60);
    EXPECT_EQ(owner.fired, 0);
    EXPECT_NEAR(task->GetRemainingTime(), 0.3f, 1e-6f);
    scheduler.UnpauseAllMethodForTarget(&owner);
    scheduler.FrameStep(0.2f, 0.2f);
    EXPECT_EQ(owner.fired, 0);
    scheduler.FrameStep(0.1f, 0.1f);
    EXPECT_EQ(owner.fired, 1);

    scheduler.PauseMethod(&owner, {&owner, &Owner::Fire});
    scheduler.UnpauseMethod(&owner, {&owner, &Owner::Fire});
    EXPECT_FALSE(task->Paused());

    SchedulerTask overdue(&owner, {&owner, &Owner::Fire}, 1, false);
    // The remaining time is held between zero and the interval: 1 - 3 would be -2 and gives 0,
    // while 1 + 3 would be 4 and gives 1.
    overdue.SetElapsed(3);
    EXPECT_EQ(overdue.GetRemainingTime(), 0);
    overdue.SetElapsed(-3);
    EXPECT_EQ(overdue.GetRemainingTime(), 1);
}

TEST(Scheduler, NeverCallsIntoAMissingOrDeadOwner) {
    Scheduler scheduler;
    int fired = 0;
    auto owner = std::make_unique<Owner>();
    scheduler.ScheduleMethod(owner.get(), SchedulerAction([&] { ++fired; }));
    // A call without an owner and a call without an action are both accepted here and never run,
    // so the step fires only the first one.
    scheduler.ScheduleMethod(nullptr, SchedulerAction([&] { ++fired; }));
    scheduler.ScheduleMethod(owner.get(), nullptr);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(fired, 1);
    // The lambda does not touch the owner and could still run, so it is the scheduler's own check
    // of the owner that keeps the count at 1.
    owner.reset();
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, AFailingActionEndsTheWalkOfThatStepOnly) {
    Scheduler scheduler;
    Owner owner;
    int failures = 0;
    scheduler.CallMethodWithDelay(&owner, SchedulerAction([&] {
        ++failures;
        throw std::runtime_error("boom");
    }),
                                  0, false);
    scheduler.ScheduleMethod(&owner, {&owner, &Owner::Fire});
    // The exception leaves FrameStep before the walk reaches Fire. The next step does not retry
    // the failed one-shot, so failures stays at 1, and Fire gets its turn.
    EXPECT_THROW(scheduler.FrameStep(0, 0), std::runtime_error);
    EXPECT_EQ(owner.fired, 0);
    scheduler.FrameStep(0, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(owner.fired, 1);
}

TEST(Scheduler, TheProcessInstanceIsMadeOnceAndKept) {
    RegisterRuntimeTypes(engine::Types());
    // This holds only while no instance made earlier in the process is still in place.
    EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr);
    const auto first = Scheduler::Instance();
    ASSERT_NE(first, nullptr);
    // A second scheduler is offered for the same service, and the one already there stays.
    Services::CreateServiceSingleton<IScheduler, Scheduler>(std::make_shared<Scheduler>());
    EXPECT_EQ(Scheduler::Instance(), first);
    EXPECT_EQ(Scheduler::InstanceIfExist(), first);
}

}  // namespace
}  // namespace modules::general
