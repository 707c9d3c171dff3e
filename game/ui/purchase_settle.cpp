/*
 * Keeps a button from being pressed for SettleTime of unscaled time: Hold disables it and
 * schedules Release, which enables it again, as do a new Hold and the destructor.
 */
#include "game/ui/purchase_settle.h"

#include "engine/ui/button.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace {

std::shared_ptr<modules::general::IScheduler> Scheduler() { return modules::general::Scheduler::Instance(); }

}  // namespace

PurchaseSettle::~PurchaseSettle() { Release(); }

void PurchaseSettle::Hold(engine::ui::Button* button) {
    Release();
    auto scheduler = Scheduler();
    if (!button || !scheduler) return;
    button_ = button;
    button->SetInteractable(false);
    task_ = scheduler->CallMethodWithDelay(this, modules::general::SchedulerAction(this, &PurchaseSettle::Release),
                                           SettleTime, /*isNeedUnscaledDeltaTime=*/true);
}

// Runs from the timer or ahead of it; a pending task is unscheduled so that it cannot cut a later
// hold short.
void PurchaseSettle::Release() {
    if (task_) {
        if (auto scheduler = Scheduler()) scheduler->UnscheduleTask(task_);
        task_.reset();
    }
    if (engine::ui::Button* button = button_.get()) button->SetInteractable(true);
    button_.Reset();
}

}  // namespace game
