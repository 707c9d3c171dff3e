#pragma once

#include <memory>
#include <mutex>

#include "modules/framework/runtime/scheduler.h"

namespace game {

// The store's callbacks may come on any thread; they hand their work to the main thread through this one lock, so
// that such hand-overs are serialised among themselves.
class SchedulerExtension {
public:
    static std::mutex& CallLock();

    static std::shared_ptr<modules::general::SchedulerTask> CallMethodWithDelayLocked(
        modules::general::IScheduler& scheduler, modules::general::SchedulerTarget target,
        modules::general::SchedulerAction selector, float delay, bool isNeedUseUnscaledDeltaTime);
};

}  // namespace game
