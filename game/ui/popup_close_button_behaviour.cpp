#include "game/ui/popup_close_button_behaviour.h"

#include "game/model/ui.h"

namespace game {

void PopupCloseButtonBehaviour::Describe(engine::TypeBuilder<PopupCloseButtonBehaviour>& type) {
    type.Name("PopupCloseButtonBehaviour").Base<engine::Script>();
    type.Handler("ClosePopup", &PopupCloseButtonBehaviour::ClosePopup);
}

void PopupCloseButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    uiEntity_ = engine::ecs::Ref<UiEntity>(dynamic_cast<UiEntity*>(&entity));
}

void PopupCloseButtonBehaviour::ClosePopup() {
    // A second tap while the popup is going changes nothing: the entity is already marked or gone.
    if (uiEntity_ && uiEntity_->entityEnabled()) uiEntity_->isDestroyed(true);
}

}  // namespace game
