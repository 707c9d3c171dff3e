#pragma once

#include "engine/base/signal.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Hears the application's own life: focus counts play time and checks the device clock; going to the background
// marks the game paused and notes the time, so that the timers can be moved on by the time away when it comes back,
// and leaves a race it was in; quitting forgets that time.
class ApplicationStateBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<ApplicationStateBehaviour>& type);

    bool onFocus() const { return onFocus_; }

protected:
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;
    void OnQuitting() override;

private:
    // The focus reaches the stats as soon as they exist: a focus change before the services are made waits for them.
    void ApplyFocus();

    bool onFocus_ = false;
    engine::Connection servicesMade_;
};

}  // namespace game
