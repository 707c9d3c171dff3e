#include "game/progression/map/map_popup_systems.h"

#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/ui_systems.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Completes the popup of what a finished act opened: its template and its place. The cells of its cards come with it
// from the boss win, which alone knows which of the act's cards are new to the player.
class UnlockedNewContentPopupCardsCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UnlockedNewContentPopupCardsCreateSystem(Contexts& contexts, engine::Handle<engine::Node> uiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})), uiRoot_(std::move(uiRoot)) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::UnlockedNewContent;
    }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        UiEntity& popup = *entities.front();
        popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::UnlockedNewContent).popup);
        popup.AddParent(uiRoot_, false);
        popup.isBlur(true);
    }

private:
    engine::Handle<engine::Node> uiRoot_;
};

}  // namespace

MapPopupSystems::MapPopupSystems(Contexts& contexts, Services&) : MapPopupSystems(contexts, GameUiRoots().uiRoot) {}

MapPopupSystems::MapPopupSystems(Contexts& contexts, engine::Handle<engine::Node> uiRoot) : Feature("MapPopupSystems") {
    Add<UnlockedNewContentPopupCardsCreateSystem>(contexts, std::move(uiRoot));
}

}  // namespace game
