#pragma once

#include "game/types/race_result_type.h"

namespace game {

class CarEntity;
class GameContext;
class GameEntity;

// A finish record: the entity that ends a race for one car, holding its final place, its result and what the match's
// analytics report of it. The finish line, the destruction and last-survivor rules, the duel, the pursuit's end and a
// lost connection all make them the same way.
struct FinishRecords {
    // The result of a car that crossed the line in this place. Only four places have results of their own; a fifth
    // or later finisher is ranked with the last of them.
    static RaceResultType PlaceResult(int place);

    // A record of the car with its name, model, player flag and analytics, and the car as its handler unless the
    // car is being destroyed (the destruction rule keeps no handler).
    static GameEntity& Create(GameContext& game, CarEntity& car, int place, RaceResultType result, bool withHandler);
};

}  // namespace game
