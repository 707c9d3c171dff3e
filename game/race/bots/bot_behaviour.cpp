/*
 * Ties a behaviour to its car and its record; the record must outlive it.
 */
#include "game/race/bots/bot_behaviour.h"

#include "game/model/car.h"

namespace game {

BotBaseBehaviour::BotBaseBehaviour(CarEntity& ownerCar, const BotBehaviourData& data)
    : ownerCar_(ownerCar), data_(data) {}

BotBaseBehaviour::~BotBaseBehaviour() = default;

}  // namespace game
