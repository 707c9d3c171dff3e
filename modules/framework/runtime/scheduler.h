#pragma once

#include <list>
#include <memory>
#include <mutex>

#include "engine/base/signal.h"
#include "modules/framework/runtime/scheduler_task.h"

namespace engine {
class FrameLoop;
struct GameTime;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace modules::general {

// The modules' timers and their road back to the main thread: any thread hands it an action with its owner, and the
// main thread runs it in the next frame step, after a delay or repeatedly, in game or real time.
class IScheduler {
public:
    virtual ~IScheduler() = default;

    // A repeating call, or a new interval (and a fresh start) for the calls of that owner and action already there.
    virtual void ScheduleMethod(SchedulerTarget target, SchedulerAction selector, float pInterval,
                                bool isNeedUnscaledDeltaTime) = 0;
    // A call in every frame step.
    virtual void ScheduleMethod(SchedulerTarget target, SchedulerAction selector) = 0;
    virtual std::shared_ptr<SchedulerTask> CallMethodWithDelay(SchedulerTarget target, SchedulerAction selector,
                                                               float delay, bool isNeedUnscaledDeltaTime) = 0;
    // The call runs in the next frame step, on the main thread.
    virtual std::shared_ptr<SchedulerTask> CallMethodFromEngineThread(SchedulerTarget target,
                                                                      SchedulerAction selector) = 0;
    virtual void UnscheduleAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnscheduleMethod(SchedulerTarget target, SchedulerAction selector) = 0;
    virtual void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) = 0;
    virtual void PauseMethod(SchedulerTarget target, SchedulerAction selector) = 0;
    virtual void UnpauseMethod(SchedulerTarget target, SchedulerAction selector) = 0;
    virtual void PauseAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnpauseAllMethodForTarget(SchedulerTarget target) = 0;

    static void Describe(engine::TypeBuilder<IScheduler>& type);
};

// The process's scheduler. Only its frame step changes the list of active tasks; every other operation, from any
// thread, edits task fields or appends to the pending lists under its one lock, and the frame step merges them before
// it walks the active tasks without the lock (so an action may schedule, unschedule or pause, also itself).
class Scheduler final : public IScheduler {
public:
    // A scheduler made while the game's frame loop is known steps with it at once.
    Scheduler();
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void ScheduleMethod(SchedulerTarget target, SchedulerAction selector, float pInterval,
                        bool isNeedUnscaledDeltaTime) override;
    void ScheduleMethod(SchedulerTarget target, SchedulerAction selector) override;
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(SchedulerTarget target, SchedulerAction selector, float delay,
                                                       bool isNeedUnscaledDeltaTime) override;
    std::shared_ptr<SchedulerTask> CallMethodFromEngineThread(SchedulerTarget target,
                                                              SchedulerAction selector) override;
    void UnscheduleAllMethodForTarget(SchedulerTarget target) override;
    void UnscheduleMethod(SchedulerTarget target, SchedulerAction selector) override;
    void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) override;
    void PauseMethod(SchedulerTarget target, SchedulerAction selector) override;
    void UnpauseMethod(SchedulerTarget target, SchedulerAction selector) override;
    void PauseAllMethodForTarget(SchedulerTarget target) override;
    void UnpauseAllMethodForTarget(SchedulerTarget target) override;

    // One frame step on the main thread: merge the pending lists, then advance every active task by the frame's
    // scaled or unscaled delta. An action's error leaves the step (the frame loop logs it); the rest wait a frame.
    void FrameStep(float deltaTime, float unscaledDeltaTime);
    void FrameStep(const engine::GameTime& time);
    // Steps with that frame loop's update phase from now on.
    void AttachTo(engine::FrameLoop& loop);

    // The number of active tasks (after the last frame step), for the developer menu and tests.
    std::size_t activeCount() const;

    // The process-wide scheduler: the one found before, else the one registered for IScheduler, else a new one. The
    // first found stays in use for the process.
    static std::shared_ptr<IScheduler> Instance();
    // The process-wide scheduler if one was found, without making one.
    static std::shared_ptr<IScheduler> InstanceIfExist();
    // The frame loop that schedulers step with; the application sets it once at start.
    static void UseFrameLoop(engine::FrameLoop* loop);
    // Forgets the process-wide scheduler, so that the next use finds or makes one anew (tests).
    static void Reset();

    static void Describe(engine::TypeBuilder<Scheduler>& type);

private:
    friend class SchedulerTask;

    template <class Match, class Apply>
    void ForEachMatching(const Match& match, const Apply& apply);

    mutable std::recursive_mutex lockobj_;
    std::list<std::shared_ptr<SchedulerTask>> schedulers_;
    std::list<std::shared_ptr<SchedulerTask>> addList_;
    std::list<std::shared_ptr<SchedulerTask>> removeList_;
    engine::Connection frame_;
};

}  // namespace modules::general
