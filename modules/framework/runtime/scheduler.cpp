/*
 * Runs delayed and repeated calls from the frame loop's update phase. Callers queue tasks and
 * removals under the lock; the next FrameStep merges them into the active list, then lets each
 * task add the frame's delta and fire once its interval is reached. A removal therefore takes
 * effect at a merge, not at the call, and a one-shot leaves by the same road. The process-wide
 * instance is found or made on first use and kept until Reset.
 */
#include "modules/framework/runtime/scheduler.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "engine/base/game_time.h"
#include "engine/scene/frame_loop.h"
#include "engine/types/type_builder.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/number_format.h"

namespace modules::general {

namespace {

// The loop pointer is atomic rather than guarded by the lock because Instance may construct a
// Scheduler while holding that lock, and the constructor reads the pointer. Taking the
// non-recursive mutex again there would deadlock.
struct ProcessScheduler {
    std::mutex lock;
    std::shared_ptr<IScheduler> instance;
    std::atomic<engine::FrameLoop*> frameLoop{nullptr};
};

// The instance is the game's: it goes with the module services at the game's end.
ProcessScheduler& GameScheduler() {
    static ProcessScheduler process;
    // A static initializer runs once, so Reset is registered a single time however often this
    // function is called.
    [[maybe_unused]] static const bool forgettable = [] {
        Services::ForgetOnReset(&Scheduler::Reset);
        return true;
    }();
    return process;
}

}  // namespace

std::string SchedulerAction::ToString() const {
    switch (kind_) {
        case Kind::None: return "null";
        case Kind::Function: return fmt::format("function@{}", fmt::ptr(call_.target<void (*)()>()));
        case Kind::Member: return fmt::format("method of {}", fmt::ptr(receiver_));
        case Kind::Callable: return fmt::format("action@{}", fmt::ptr(identity_.get()));
    }
    return "null";
}

// The wrapped std::function objects cannot be compared, so equality rests on what was recorded
// beside them: the pointer bytes, the receiver, or the marker that copies of one callable share.
bool operator==(const SchedulerAction& a, const SchedulerAction& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case SchedulerAction::Kind::None: return true;
        case SchedulerAction::Kind::Function: return a.method_ == b.method_;
        case SchedulerAction::Kind::Member: return a.receiver_ == b.receiver_ && a.method_ == b.method_;
        case SchedulerAction::Kind::Callable: return a.identity_ == b.identity_;
    }
    return false;
}

SchedulerTask::SchedulerTask(SchedulerTarget target, SchedulerAction method, float interval, bool unscaled)
    : SchedulerTask(std::move(target), std::move(method), interval, unscaled, false) {}

SchedulerTask::SchedulerTask(SchedulerTarget target, SchedulerAction method, float interval, bool unscaled,
                             bool autoRemove)
    : target_(std::move(target)),
      method_(std::move(method)),
      interval_(interval),
      autoRemove_(autoRemove),
      unscaled_(unscaled) {}

// An interval of 0 fires in every step, since 0 is never greater than the elapsed time as long as
// deltas are not negative. A paused task returns before adding the delta, so its elapsed time
// stands still.
void SchedulerTask::CustomUpdate(float deltaTime) {
    if (!target_.alive() || !method_ || Paused()) return;
    const float elapsed = Elapsed() + deltaTime;
    SetElapsed(elapsed);
    const float interval = Interval();
    if (interval > elapsed) return;
    // With an interval of 0.5, an elapsed time of 0.4 and a delta of 0.2 give 0.6: the task fires
    // and keeps 0.1. A delta of 1.2 from zero fires once and keeps 0.7, so the next step fires
    // again.
    SetElapsed(elapsed - interval);
    // Queued before the action runs, so a one-shot whose action throws is still removed at the
    // next merge.
    if (autoRemove_) {
        if (scheduler_) {
            scheduler_->UnscheduleTask(shared_from_this());
        } else if (auto instance = Scheduler::InstanceIfExist()) {
            instance->UnscheduleTask(shared_from_this());
        }
    }
    method_();
}

float SchedulerTask::GetRemainingTime() const {
    const float interval = Interval();
    // A long frame can leave more elapsed time than the interval, which the lower bound turns into
    // 0. The inner max keeps the upper bound from falling below the lower one for a negative
    // interval, which std::clamp does not allow.
    return std::clamp(interval - Elapsed(), 0.0f, std::max(interval, 0.0f));
}

void IScheduler::Describe(engine::TypeBuilder<IScheduler>& type) {
    type.Name("Modules.General.Abstraction.IScheduler");
}

void Scheduler::Describe(engine::TypeBuilder<Scheduler>& type) {
    type.Name("Modules.General.Scheduler").Base<IScheduler>().Constructor<>();
    type.Attribute(initialization_queue::InitQueueServiceAttribute(-250, ioc::TypeOf<IScheduler>()));
}

Scheduler::Scheduler() {
    if (auto* loop = GameScheduler().frameLoop.load()) AttachTo(*loop);
}

// Callers may still hold tasks after the scheduler ends, so each one's back pointer is cleared; a
// later CustomUpdate then cannot reach the destroyed scheduler.
Scheduler::~Scheduler() {
    const std::lock_guard lock(lockobj_);
    for (auto* list : {&schedulers_, &addList_, &removeList_}) {
        for (const auto& task : *list) {
            task->scheduler_ = nullptr;
            task->active_ = false;
        }
    }
}

void Scheduler::AttachTo(engine::FrameLoop& loop) {
    frame_ = loop.Add(engine::FramePhase::Update, [this](const engine::GameTime& time) { FrameStep(time); });
}

// Looks through pending tasks as well as active ones, so a call scheduled since the last step can
// already be changed or dropped. The caller holds the lock, and apply must not add to or erase
// from these two lists while they are walked.
template <class Match, class Apply>
void Scheduler::ForEachMatching(const Match& match, const Apply& apply) {
    for (auto* list : {&schedulers_, &addList_}) {
        for (const auto& task : *list) {
            if (match(*task)) apply(task);
        }
    }
}

void Scheduler::ScheduleMethod(SchedulerTarget target, SchedulerAction selector, float pInterval,
                               bool isNeedUnscaledDeltaTime) {
    const std::lock_guard lock(lockobj_);
    bool found = false;
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target && task.Method() == selector; },
                    [&](const std::shared_ptr<SchedulerTask>& task) {
                        found = true;
                        CustomDebug::Log("Scheduler: update interval for method " + selector.ToString() + " from: " +
                                         FormatRoundTrip(task->Interval()) + " to: " + FormatRoundTrip(pInterval));
                        task->SetInterval(pInterval);
                        // The new interval counts from now: a task at 4 of 5 seconds that is given
                        // 3 waits the full 3 instead of firing in the next step.
                        task->SetElapsed(0);
                    });
    if (found) return;
    auto task =
        std::make_shared<SchedulerTask>(std::move(target), std::move(selector), pInterval, isNeedUnscaledDeltaTime);
    task->scheduler_ = this;
    addList_.push_back(std::move(task));
}

void Scheduler::ScheduleMethod(SchedulerTarget target, SchedulerAction selector) {
    ScheduleMethod(std::move(target), std::move(selector), 0, false);
}

// Unlike ScheduleMethod, this makes a new task without looking for an equal one, so two requests
// with the same owner and action run twice.
std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(SchedulerTarget target, SchedulerAction selector,
                                                              float delay, bool isNeedUnscaledDeltaTime) {
    auto task =
        std::make_shared<SchedulerTask>(std::move(target), std::move(selector), delay, isNeedUnscaledDeltaTime, true);
    task->scheduler_ = this;
    const std::lock_guard lock(lockobj_);
    addList_.push_back(task);
    return task;
}

// A one-shot with no delay. When an action asks for it during a step, it waits in the pending list
// until the next step, because the merge comes before the walk.
std::shared_ptr<SchedulerTask> Scheduler::CallMethodFromEngineThread(SchedulerTarget target, SchedulerAction selector) {
    return CallMethodWithDelay(std::move(target), std::move(selector), 0, false);
}

void Scheduler::UnscheduleAllMethodForTarget(SchedulerTarget target) {
    const std::lock_guard lock(lockobj_);
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target; },
                    [&](const std::shared_ptr<SchedulerTask>& task) { removeList_.push_back(task); });
}

void Scheduler::UnscheduleMethod(SchedulerTarget target, SchedulerAction selector) {
    const std::lock_guard lock(lockobj_);
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target && task.Method() == selector; },
                    [&](const std::shared_ptr<SchedulerTask>& task) { removeList_.push_back(task); });
}

void Scheduler::UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) {
    if (!unTask) return;
    const std::lock_guard lock(lockobj_);
    // Repeated requests and tasks that have already left are accepted here; the active flag sorts
    // them out in the merge.
    removeList_.push_back(unTask);
}

// The flag is set on the task directly, without waiting for a merge, so it also holds for a task
// that the current step has not reached yet.
void Scheduler::PauseMethod(SchedulerTarget target, SchedulerAction selector) {
    const std::lock_guard lock(lockobj_);
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target && task.Method() == selector; },
                    [](const std::shared_ptr<SchedulerTask>& task) { task->SetPaused(true); });
}

// Counting goes on from the elapsed time kept during the pause: a task paused at 2 of 5 seconds
// has 3 left.
void Scheduler::UnpauseMethod(SchedulerTarget target, SchedulerAction selector) {
    const std::lock_guard lock(lockobj_);
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target && task.Method() == selector; },
                    [](const std::shared_ptr<SchedulerTask>& task) { task->SetPaused(false); });
}

void Scheduler::PauseAllMethodForTarget(SchedulerTarget target) {
    const std::lock_guard lock(lockobj_);
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target; },
                    [](const std::shared_ptr<SchedulerTask>& task) { task->SetPaused(true); });
}

void Scheduler::UnpauseAllMethodForTarget(SchedulerTarget target) {
    const std::lock_guard lock(lockobj_);
    ForEachMatching([&](const SchedulerTask& task) { return task.Target() == target; },
                    [](const std::shared_ptr<SchedulerTask>& task) { task->SetPaused(false); });
}

void Scheduler::FrameStep(float deltaTime, float unscaledDeltaTime) {
    {
        const std::lock_guard lock(lockobj_);
        // Additions are merged before removals, so a task added and dropped between two steps never runs.
        for (auto it = addList_.begin(); it != addList_.end(); ++it) {
            (*it)->activePosition_ = it;
            (*it)->active_ = true;
        }
        // Splicing moves the list nodes without copying them, so the positions saved above stay
        // valid and now point into the active list, where the erase below uses them.
        schedulers_.splice(schedulers_.end(), addList_);
        for (const auto& task : removeList_) {
            // A task that is not active here (removed before, or never merged) is skipped.
            if (task->active_ && task->scheduler_ == this) {
                task->active_ = false;
                schedulers_.erase(task->activePosition_);
            }
        }
        removeList_.clear();
    }
    // Only this step changes the active list, so it is walked without the lock while actions run.
    for (const auto& task : schedulers_) {
        task->CustomUpdate(task->IsNeedUnscaledDeltaTime() ? unscaledDeltaTime : deltaTime);
    }
}

void Scheduler::FrameStep(const engine::GameTime& time) { FrameStep(time.deltaTime, time.unscaledDeltaTime); }

std::size_t Scheduler::activeCount() const {
    const std::lock_guard lock(lockobj_);
    return schedulers_.size();
}

std::shared_ptr<IScheduler> Scheduler::Instance() {
    auto& process = GameScheduler();
    // Held across both the lookup and the creation, so two threads asking at once get the same
    // scheduler.
    const std::lock_guard lock(process.lock);
    if (process.instance) return process.instance;
    process.instance = Services::GetService<IScheduler>();
    if (!process.instance) process.instance = std::make_shared<Scheduler>();
    return process.instance;
}

std::shared_ptr<IScheduler> Scheduler::InstanceIfExist() {
    auto& process = GameScheduler();
    const std::lock_guard lock(process.lock);
    return process.instance;
}

// Only schedulers constructed afterwards read this pointer; one that already exists is connected
// through AttachTo.
void Scheduler::UseFrameLoop(engine::FrameLoop* loop) { GameScheduler().frameLoop.store(loop); }

void Scheduler::Reset() {
    auto& process = GameScheduler();
    // Declared before the guard because locals are destroyed in reverse order. With the two
    // swapped, a destructor that asks for Instance would lock the same mutex a second time on this
    // thread.
    std::shared_ptr<IScheduler> gone;
    const std::lock_guard lock(process.lock);
    gone.swap(process.instance);  // ends after the lock, so that its tasks' owners may still ask for an instance
}

}  // namespace modules::general
