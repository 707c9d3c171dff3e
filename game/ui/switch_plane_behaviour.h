#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/ui.h"

namespace engine {
class Node;
class TweenRunner;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace game {

class GameContext;
class SoundService;

// The curtain drawn between two screens: it closes over the old screen, changes the game state while closed, opens
// over the new state's screen and then goes away, and its pictures with it: no screen draws them but the curtain.
class SwitchPlaneBehaviour final : public engine::Script, public IEventListener, public ISwitchPlaneListener {
public:
    // Seconds from the request to the state change, and to the curtain being gone, with the default duration.
    static constexpr float kClosedPause = 0.25f;
    static constexpr float kOpenedPause = 0.1f;

    explicit SwitchPlaneBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<SwitchPlaneBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSwitchPlane(UiEntity& entity, GameState gameState) override;

    engine::Handle<engine::Node> root;
    float switchDuration = 0.5f;

private:
    engine::ui::UiSystem& ui_;
    engine::TweenRunner& tweens_;
    engine::ecs::Ref<UiEntity> uiEntity_;
    GameContext* gameContext_ = nullptr;
    SoundService* soundService_ = nullptr;
};

}  // namespace game
