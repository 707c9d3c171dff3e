#pragma once

#include <memory>

#include "engine/base/handle.h"
#include "modules/framework/runtime/scheduler_task.h"

namespace engine::ui {
class Button;
}

namespace game {

// Keeps an upgrade button from taking a tap for a moment after an upgrade. A desktop double click is two taps, and the
// button already shows the next level's price under the pointer: the second click, within the settle time, buys
// nothing, so that price is seen before it is paid. The time is the usual double-click interval, unscaled.
class UpgradeSettle {
public:
    static constexpr float SettleTime = 0.4f;

    UpgradeSettle() = default;
    UpgradeSettle(const UpgradeSettle&) = delete;
    UpgradeSettle& operator=(const UpgradeSettle&) = delete;
    ~UpgradeSettle();

    // The button takes no tap until the settle time has passed; a hold while one runs starts it again.
    void Hold(engine::ui::Button* button);
    // The button takes taps again at once.
    void Release();

private:
    engine::Handle<engine::ui::Button> button_;
    std::shared_ptr<modules::general::SchedulerTask> task_;
};

}  // namespace game
