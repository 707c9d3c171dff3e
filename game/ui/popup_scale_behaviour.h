#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// Opens a popup by growing its card from nothing to full size with a small overshoot. The card's controls show, and
// take taps, once it stands: while it grows they move with it, and a tap aimed where one was drawn found it gone.
class PopupScaleBehaviour final : public engine::Script, public IEventListener {
public:
    explicit PopupScaleBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<PopupScaleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> popup;
    float duration = 0.35f;
    std::vector<engine::Handle<engine::ui::CanvasGroup>> controls;

private:
    void ShowControls(bool shown);

    engine::TweenRunner& tweens_;
};

}  // namespace game
