#include "game/core/internet/message_popup.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/views/asset_paths.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

UiEntity& CreateMessagePopup(Contexts& contexts, PopupType popupType, std::string text) {
    auto& popup = contexts.ui->CreateEntity();
    popup.AddPopup(popupType);
    // Every message popup shares one template; only its type and text differ.
    popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::Message).popup);
    popup.AddText(std::move(text));
    engine::Handle<engine::Node> uiRoot;
    if (auto* controller = GameController::InstanceIfExist(); controller != nullptr && controller->uiRoot() != nullptr) {
        uiRoot = &controller->uiRoot()->node();
    }
    popup.AddParent(uiRoot, false);
    popup.isBlur(true);
    return popup;
}

}  // namespace game
