/*
 * Adds up frame time while no touch is held and emits a signal as further seconds pass, reading
 * presses from one input source that every timer shares.
 */
#include "modules/framework/utilities/inactivity_timer.h"

#include <atomic>

#include "engine/base/game_time.h"
#include "engine/input/input.h"

namespace modules::general {

namespace {

// While this is null no press is seen, so the count simply runs.
std::atomic<const engine::Input*> timerInput{nullptr};

}  // namespace

void InactivityTimer::UseInput(const engine::Input* input) { timerInput = input; }

void InactivityTimer::OnUpdate() {
    // A finger down (or the mouse button held) is activity, frame after frame.
    if (const engine::Input* input = timerInput; input && input->touchCount() > 0) {
        inactivityTime_ = 0;
        return;
    }
    // Tested after the touch, so a press still zeroes a count that the condition has frozen.
    if (UpdateTimerCondition && !UpdateTimerCondition()) return;
    inactivityTime_ += time().deltaTime;
    if (inactivityTime_ - lastInvokeTime_ >= 1.0f) {
        lastInvokeTime_ = inactivityTime_;
        OnUpdateInactivityTimer.Emit();
    }
}

void InactivityTimer::Describe(engine::TypeBuilder<InactivityTimer>& type) {
    type.Name("Modules.General.InactivityTimer").Base<engine::Script>();
}

}  // namespace modules::general
