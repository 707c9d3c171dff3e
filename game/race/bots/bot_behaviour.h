#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/race/cars/ability_queries.h"
#include "game/types/card_type.h"

namespace engine::ecs {
class Entity;
}

namespace game {

class AbilityEntity;
class CarEntity;
class Contexts;
class Services;
struct BotBehaviourData;

// How strongly the race as it is now argues for one card of a bot car: a sum of designer-set weights, one for each
// situation of the card's list that holds. The bot adds the card's fixed weights to it and draws a card by weight.
// A behaviour only reads the race; it lives as long as its car's bot.
class BotBaseBehaviour {
public:
    BotBaseBehaviour(CarEntity& ownerCar, const BotBehaviourData& data);
    virtual ~BotBaseBehaviour();
    BotBaseBehaviour(const BotBaseBehaviour&) = delete;
    BotBaseBehaviour& operator=(const BotBaseBehaviour&) = delete;

    virtual int GetDynamicWeight() = 0;

    const BotBehaviourData& data() const { return data_; }
    CarEntity& ownerCar() const { return *ownerCar_; }

private:
    engine::ecs::Ref<CarEntity> ownerCar_;
    const BotBehaviourData& data_;
};

// The EMP bot's weighing of the abilities around it, given what an area search found: each effect that its record
// names adds its weight when it threatens the bot, or sits on another car; the sum is rounded half to even.
int SurroundingAbilitiesWeight(const CarEntity& ownerCar, const BotBehaviourData& data, const AbilityCasts& casts);
// Whether an ability near the EMP bot is a threat to it: a preparation, another car's untargeted ability, anything
// aimed at the bot, or an ability of nobody's.
bool DoesAbilityThreaten(const AbilityEntity& ability, const CarEntity& ownerCar);

// Makes the behaviour of a record's card. A record of no card (None, or a value that names none) throws
// std::out_of_range naming the argument "abilityType".
class BotBehaviourFactory {
public:
    static std::shared_ptr<BotBaseBehaviour> CreateBehaviour(Contexts& contexts, Services& services,
                                                             CarEntity& ownerCar, const BotBehaviourData& data);
};

}  // namespace game
