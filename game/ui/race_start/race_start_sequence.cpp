/*
 * Moves a race's start sequence from step to step through one map entity, and supplies the step
 * that checks fuel. With enough fuel, Run advances the sequence at once. Otherwise it creates a
 * popup entity and returns with the order unchanged, so the sequence waits for a later advance or
 * stop.
 */
#include "game/ui/race_start/race_start_sequence.h"

#include <stdexcept>

#include "game/core/game_controller.h"
#include "game/core/views/asset_paths.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

void AdvanceStartSequence(MapContext& map) {
    if (MapEntity* sequence = map.startSequenceEntity()) {
        // A sequence without an order counts as 0, so its first advance gives 1; one at 3 goes to
        // 4.
        sequence->ReplaceOrder((sequence->hasOrder() ? sequence->order().value : 0) + 1);
    }
}

void StopStartSequence(MapContext& map) {
    if (MapEntity* sequence = map.startSequenceEntity()) sequence->isFailed(true);
}

RaceStartSequenceElementPopupFuelRefill::RaceStartSequenceElementPopupFuelRefill(Contexts& contexts)
    : ui_(*contexts.ui), map_(*contexts.map), meta_(*contexts.meta) {}

void RaceStartSequenceElementPopupFuelRefill::Run(const RaceData& raceData) {
    const MetaEntity* fuel = meta_.fuelWholeEntity();
    if (!fuel) throw std::logic_error("a race is started before the fuel is known");
    // Holding exactly the cost is enough: at a cost of 5, 5 passes and 4 opens the popup. The fuel
    // is compared here, not spent.
    if (fuel->integer().value >= raceData.FuelCost()) {
        AdvanceStartSequence(map_);
        return;
    }
    UiEntity& popup = ui_.CreateEntity();
    popup.AddPopup(PopupType::Fuel);
    popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::Fuel).popup);
    popup.AddParent(GameController::UiRootNode(), false);
    popup.isBlur(true);
    popup.isPoolView(true);
}

}  // namespace game
