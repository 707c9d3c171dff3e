#pragma once

#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Hears the application's own life: going to the background marks the game paused and notes the time, so that the
// timers can be moved on by the time away when it comes back; quitting forgets that time.
class ApplicationStateBehaviour final : public engine::Script {
public:
    // The device time, in Unix seconds, of the last move to the background.
    static constexpr const char* kAppPauseTimestamp = "app_pause_timestamp";

    static void Describe(engine::TypeBuilder<ApplicationStateBehaviour>& type);

    bool onFocus() const { return onFocus_; }

protected:
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;
    void OnQuitting() override;

private:
    bool onFocus_ = false;
};

}  // namespace game
