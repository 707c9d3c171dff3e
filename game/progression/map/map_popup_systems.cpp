#include "game/progression/map/map_popup_systems.h"

#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/ui_systems.h"
#include "game/data/map/chapter_data.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/map/map_service.h"
#include "game/types/popup_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Completes the popup of what a finished act opened: its template, and one cell for each card the act unlocked, in
// the act's order, which go with the popup.
class UnlockedNewContentPopupCardsCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UnlockedNewContentPopupCardsCreateSystem(Contexts& contexts, MapService& map, engine::Handle<engine::Node> uiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          map_(map),
          uiRoot_(std::move(uiRoot)) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::UnlockedNewContent;
    }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        UiEntity& popup = *entities.front();
        const PopupPath& paths = AssetsPathPopups::Popups().at(PopupType::UnlockedNewContent);
        popup.AddAsset(paths.popup);
        popup.AddParent(uiRoot_, false);
        popup.isBlur(true);
        const ActData* act = map_.DataStorage().LoadActDataByChapterNumber(map_.ActualChapterNumber() - 1);
        if (!act) return;
        for (CardType type : act->UnlockAbilities()) {
            CardEntity& cell = contexts_.card->CreateEntity();
            cell.AddUiHandler(Ref<UiEntity>(popup));
            cell.AddCard(type);
            cell.AddAsset(paths.elements.at(ScreenElementType::UnlockedNewContentCellAbility));
        }
    }

private:
    Contexts& contexts_;
    MapService& map_;
    engine::Handle<engine::Node> uiRoot_;
};

}  // namespace

MapPopupSystems::MapPopupSystems(Contexts& contexts, Services& services)
    : MapPopupSystems(contexts, *services.mapService(), GameUiRoots().uiRoot) {}

MapPopupSystems::MapPopupSystems(Contexts& contexts, MapService& map, engine::Handle<engine::Node> uiRoot)
    : Feature("MapPopupSystems") {
    Add<UnlockedNewContentPopupCardsCreateSystem>(contexts, map, std::move(uiRoot));
}

}  // namespace game
