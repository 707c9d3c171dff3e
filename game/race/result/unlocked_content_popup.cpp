/*
 * Gathers the card entities that have both a UI handler and a card, and moves them under one scene
 * node when the popup's listeners are created.
 */
#include "game/race/result/unlocked_content_popup.h"

#include <vector>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/model/card.h"
#include "game/model/contexts.h"

namespace game {

void PopupUnlockedNewContentSetCellsRootBehaviour::Describe(
    engine::TypeBuilder<PopupUnlockedNewContentSetCellsRootBehaviour>& type) {
    type.Name("PopupUnlockedNewContentSetCellsRootBehaviour").Base<engine::Script>();
    type.Field("cellsRoot", &PopupUnlockedNewContentSetCellsRootBehaviour::cellsRoot).Required();
}

void PopupUnlockedNewContentSetCellsRootBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The matches are copied out first, so the loop doesn't walk the group while it changes its
    // entities.
    std::vector<engine::ecs::Ref<CardEntity>> cells;
    game.contexts.card->GetGroup(CardMatcher::AllOf({CardMatcher::UiHandler(), CardMatcher::Card()}))
        .GetEntities(cells);
    for (const auto& cell : cells) cell->ReplaceParent(cellsRoot, false);
}

}  // namespace game
