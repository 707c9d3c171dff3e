/*
 * Writes the full idle interval back to the idle advert's entity on a touch, on a pause or on a
 * loss of focus. All three meet in ResetIfNeeded, which does nothing without a running game or
 * that entity.
 */
#include "game/ui/interstitial_idle_reset_behaviour.h"

#include "engine/input/input.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"

namespace game {

void InterstitialIdleResetBehaviour::Describe(engine::TypeBuilder<InterstitialIdleResetBehaviour>& type) {
    type.Name("InterstitialIdleResetBehaviour").Base<engine::Script>();
}

void InterstitialIdleResetBehaviour::OnUpdate() {
    if (input_.touchBegan()) ResetIfNeeded();
}

void InterstitialIdleResetBehaviour::OnPauseChanged(bool paused) {
    if (paused) ResetIfNeeded();
}

void InterstitialIdleResetBehaviour::OnFocusChanged(bool hasFocus) {
    // A pause and a loss of focus may come together; the second reset merely writes the same
    // interval again. Coming back resets nothing until the next touch.
    if (!hasFocus) ResetIfNeeded();
}

void InterstitialIdleResetBehaviour::ResetIfNeeded() {
    const ViewServices* game = GameController::RunningGame();
    MetaEntity* idle = game ? game->contexts.meta->interstitialForIdleEntity() : nullptr;
    if (!idle) return;
    // Before the entry object has its A/B data, the data's own default holds.
    auto* controller = GameController::InstanceIfExist();
    const float interval = controller ? controller->inGameAbTestData().interstitialIdleIntervalSeconds()
                                      : InGameAbTestData().interstitialIdleIntervalSeconds();
    idle->ReplaceTimeRemaining(interval);
}

}  // namespace game
