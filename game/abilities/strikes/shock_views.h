#pragma once

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"

namespace engine {
class Node;
class TweenRunner;
class TypeRegistry;
template <class T>
class TypeBuilder;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace game {

// The sight over a car that a shock charges at: it turns and breathes for as long as it is shown, and on the player's
// own car it closes in from three and a half times its size with the shock's lock-on sound, so that the player sees
// the bolt coming.
class ShockTargetBehaviour final : public engine::Script, public IEventListener {
public:
    // A half turn of the sight, and its breath in or out, take this long.
    static constexpr float kHalfTurnSeconds = 1;
    static constexpr float kBreathScale = 0.8f;
    // The sight on the player's car closes in from this scale over this long.
    static constexpr float kPlayerStartScale = 3.5f;
    static constexpr float kPlayerCloseSeconds = 1;

    explicit ShockTargetBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ShockTargetBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    // The sight that turns and breathes, and the node above it that closes in on the player.
    engine::Handle<engine::Node> mainRoot;
    engine::Handle<engine::Node> playerScaleRoot;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle turn_;
    engine::TweenHandle breath_;
    engine::TweenHandle closing_;
};

// Makes the shock's view scripts known to content; they run on the interface's tweens.
void RegisterShockViewTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
