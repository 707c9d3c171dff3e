/*
 * Disables a button and leaves its release to an unscaled one-shot task on the scheduler. Hold
 * starts with Release, which drops an earlier countdown and enables that button again, so one
 * button and one task are held at a time.
 */
#include "modules/framework/runtime/purchase_settle.h"

#include "engine/ui/button.h"
#include "modules/framework/runtime/scheduler.h"

namespace modules::general {

PurchaseSettle::~PurchaseSettle() { Release(); }

void PurchaseSettle::Hold(engine::ui::Button* button) {
    Release();
    auto scheduler = Scheduler::Instance();
    if (!button || !scheduler) return;
    button_ = button;
    button->SetInteractable(false);
    task_ = scheduler->CallMethodWithDelay(this, SchedulerAction(this, &PurchaseSettle::Release), SettleTime,
                                           /*isNeedUnscaledDeltaTime=*/true);
}

void PurchaseSettle::Release() {
    // When the timer itself made this call, the task is already queued for removal; the scheduler
    // skips the second request.
    if (task_) {
        if (auto scheduler = Scheduler::Instance()) scheduler->UnscheduleTask(task_);
        task_.reset();
    }
    if (engine::ui::Button* button = button_.get()) button->SetInteractable(true);
    button_.Reset();
}

}  // namespace modules::general
