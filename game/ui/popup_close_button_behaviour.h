#pragma once

#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"

namespace game {

class UiEntity;

// The close control of a popup: the popup's close button calls ClosePopup, and the popup's other scripts call it when
// they are done, which marks the popup's entity destroyed so that its view goes with it.
class PopupCloseButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<PopupCloseButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ClosePopup();

    UiEntity* uiEntity() const { return uiEntity_.get(); }

private:
    engine::ecs::Ref<UiEntity> uiEntity_;
};

}  // namespace game
