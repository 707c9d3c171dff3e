#pragma once

#include <memory>

#include "engine/base/handle.h"
#include "engine/ui/pointer.h"
#include "modules/framework/runtime/scheduler_task.h"

namespace engine::ui {
class Button;
}

namespace modules::general {

// Keeps a button that buys from taking a tap for a moment after a purchase. A desktop double click is two taps, and
// the button stays under the pointer offering the next purchase: the second click, within the settle time, buys
// nothing, so that what it offers is seen before it is paid for. The time
// is the usual double-click interval, unscaled.
class PurchaseSettle {
public:
    static constexpr float SettleTime = engine::ui::kDoubleClickSeconds;

    PurchaseSettle() = default;
    PurchaseSettle(const PurchaseSettle&) = delete;
    PurchaseSettle& operator=(const PurchaseSettle&) = delete;
    ~PurchaseSettle();

    // The button takes no tap until the settle time has passed; a hold while one runs starts it again.
    void Hold(engine::ui::Button* button);
    // The button takes taps again at once.
    void Release();

private:
    engine::Handle<engine::ui::Button> button_;
    std::shared_ptr<SchedulerTask> task_;
};

}  // namespace modules::general
