/*
 * Disables a button and has one delayed call enable it again through Release, which a new hold and
 * the destructor also use to end a hold early.
 */
#include "game/ui/upgrade_settle.h"

#include "engine/ui/button.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace {

std::shared_ptr<modules::general::IScheduler> Scheduler() { return modules::general::Scheduler::Instance(); }

}  // namespace

UpgradeSettle::~UpgradeSettle() { Release(); }

void UpgradeSettle::Hold(engine::ui::Button* button) {
    // Enables the button of a hold still running, which may be a different one.
    Release();
    auto scheduler = Scheduler();
    if (!button || !scheduler) return;
    button_ = button;
    button->SetInteractable(false);
    task_ = scheduler->CallMethodWithDelay(this, modules::general::SchedulerAction(this, &UpgradeSettle::Release),
                                           SettleTime, /*isNeedUnscaledDeltaTime=*/true);
}

void UpgradeSettle::Release() {
    if (task_) {
        // The pending call points at this object, so it must not outlive it.
        if (auto scheduler = Scheduler()) scheduler->UnscheduleTask(task_);
        task_.reset();
    }
    if (engine::ui::Button* button = button_.get()) button->SetInteractable(true);
    button_.Reset();
}

}  // namespace game
