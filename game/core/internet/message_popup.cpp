/*
 * Builds popups as entities of the interface context, each with a type, an asset to show, the
 * interface root as parent and the blur flag. The two functions differ in the asset: the message
 * popup takes the Message entry whatever its type and carries a text, while the other looks up the
 * entry of its own type.
 */
#include "game/core/internet/message_popup.h"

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
    popup.AddParent(GameController::UiRootNode(), false);
    popup.isBlur(true);
    return popup;
}

UiEntity& CreatePopup(Contexts& contexts, PopupType popupType) {
    auto& popup = contexts.ui->CreateEntity();
    popup.AddPopup(popupType);
    popup.AddAsset(AssetsPathPopups::Popups().at(popupType).popup);
    popup.AddParent(GameController::UiRootNode(), false);
    popup.isBlur(true);
    return popup;
}

}  // namespace game
