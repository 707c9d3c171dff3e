/*
 * Builds the entity that stands for one car's end of race, copying what the car holds at that
 * moment.
 */
#include "game/race/flow/finish_records.h"

#include <algorithm>

#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/types/slot.h"

namespace game {

// The place is cast straight to the enum, so the values from FirstPlace to FourthPlace must stay
// consecutive and match the places.
RaceResultType FinishRecords::PlaceResult(int place) {
    return static_cast<RaceResultType>(
        std::clamp(place, static_cast<int>(RaceResultType::FirstPlace), static_cast<int>(RaceResultType::FourthPlace)));
}

GameEntity& FinishRecords::Create(GameContext& game, CarEntity& car, int place, RaceResultType result,
                                  bool withHandler) {
    GameEntity& record = game.CreateEntity();
    record.AddPlace(place);
    record.AddRaceResult(result);
    record.isPlayer(car.isPlayer());
    if (car.hasName()) record.AddName(car.name().value);
    record.AddCarType(car.car().type);
    // The car must have its model component, with slot and data set; a name and cards are
    // optional, and missing cards are passed on as null.
    const Shell& shell = car.car().slot->shell;
    record.AddCarAnalytics(shell.level, car.car().data->classType, shell.rarityType,
                           car.hasCarCards() ? car.carCards().value : nullptr, car.isHasLeft());
    if (withHandler) record.AddHandler(Ref<CarEntity>(car));
    return record;
}

}  // namespace game
