/*
 * Passes a delayed call on to the scheduler while holding one mutex shared by the whole program.
 */
#include "game/core/utilities/scheduler_extension.h"

namespace game {

std::mutex& SchedulerExtension::CallLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<modules::general::SchedulerTask> SchedulerExtension::CallMethodWithDelayLocked(
    modules::general::IScheduler& scheduler, modules::general::SchedulerTarget target,
    modules::general::SchedulerAction selector, float delay, bool isNeedUseUnscaledDeltaTime) {
    // The mutex is not recursive: a thread that already holds CallLock() must not call this.
    const std::lock_guard guard(CallLock());
    return scheduler.CallMethodWithDelay(std::move(target), std::move(selector), delay, isNeedUseUnscaledDeltaTime);
}

}  // namespace game
