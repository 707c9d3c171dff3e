/*
 * Finds the player's finish record through one shared group and answers questions about it.
 */
#include "game/model/game_context_extension.h"

#include "game/model/game.h"

namespace game {

engine::ecs::Group<GameEntity>& GameContextExtension::GetPlayerFinishDataGroup(GameContext& context) {
    return context.GetGroup(
        GameMatcher::AllOf({GameMatcher::Place(), GameMatcher::RaceResult(), GameMatcher::Player()}));
}

GameEntity* GameContextExtension::PlayerFinishRecord(GameContext& context) {
    return GetPlayerFinishDataGroup(context).GetSingleEntity();
}

bool GameContextExtension::HasPlayerLeftRace(GameContext& context) {
    // A missing record, or one without CarAnalytics, counts as not having left, so the answer is
    // false while the race still runs.
    const GameEntity* record = PlayerFinishRecord(context);
    return record != nullptr && record->hasCarAnalytics() && record->carAnalytics().hasLeft;
}

}  // namespace game
