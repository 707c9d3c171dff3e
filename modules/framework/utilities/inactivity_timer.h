#pragma once

#include <functional>

#include "engine/base/signal.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace engine {
class Input;
}

namespace modules::general {

// Counts the seconds of game time since the player last touched the screen, and ticks once for every further second,
// so that an advert can be offered to a player who has left the game alone. A condition, when set, freezes the count
// while it answers false.
class InactivityTimer final : public SingletonBehaviour<InactivityTimer> {
public:
    // Where the timer sees the player's presses; the application sets it once.
    static void UseInput(const engine::Input* input);

    float InactivityTime() const { return inactivityTime_; }
    // Starts the count again; the next tick still comes a whole second after the last one.
    void ResetInactivityTimer() { inactivityTime_ = 0; }

    std::function<bool()> UpdateTimerCondition;
    engine::Signal<> OnUpdateInactivityTimer;

    static void Describe(engine::TypeBuilder<InactivityTimer>& type);

protected:
    void OnUpdate() override;

private:
    float inactivityTime_ = 0;
    float lastInvokeTime_ = 0;
};

}  // namespace modules::general
