#pragma once

#include "engine/scene/script.h"
#include "engine/types/type_builder.h"

namespace engine {
class Input;
}

namespace game {

// Restarts the idle advert's countdown whenever the player touches the screen, and when the game is put aside, so
// that an advert for an idle player never interrupts one who is playing.
class InterstitialIdleResetBehaviour final : public engine::Script {
public:
    explicit InterstitialIdleResetBehaviour(const engine::Input& input) : input_(input) {}
    static void Describe(engine::TypeBuilder<InterstitialIdleResetBehaviour>& type);

    void ResetIfNeeded();

protected:
    void OnUpdate() override;
    void OnPauseChanged(bool paused) override;
    void OnFocusChanged(bool hasFocus) override;

private:
    const engine::Input& input_;
};

}  // namespace game
