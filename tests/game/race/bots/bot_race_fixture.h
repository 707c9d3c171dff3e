#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/data/garage/car_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/types/card_type.h"
#include "game/types/slot.h"
#include "tests/game/support/services_composition.h"

namespace testsupport {

// A race as the bots see it, made of entities: live cars along the track, and the abilities on the road and on the
// cars, each with only what the bots' questions read.
class BotRace {
protected:
    explicit BotRace(game::Contexts& contexts) : raceContexts_(contexts) {
        // The abilities' area searches, which only an EMP bot with its body shown makes, need a physics world.
        services_.Initialize(contexts, ServicesComposition([](game::Contexts& made, game::Services::Properties& into) {
                                 into.abilityQueries = std::make_shared<game::CarsAbilityService>(made);
                             }));
        speedCar_.classType = game::CarClassType::Speed;
        defenseCar_.classType = game::CarClassType::Defense;
        speedCar_.Energy.max = defenseCar_.Energy.max = 10;
    }

    // A live car at `x` along the track, with its health and energy; `place` 0 leaves it without a place.
    game::CarEntity& Car(float x, float health = 100, int place = 0, float energy = 5,
                         game::CarClassType carClass = game::CarClassType::Speed) {
        game::CarEntity& car = raceContexts_.car->CreateEntity();
        car.AddCar(game::CarType::MonsterTruck, carClass == game::CarClassType::Defense ? &defenseCar_ : &speedCar_,
                   std::make_shared<game::Slot>());
        car.AddPosition({x, 0, 0});
        car.AddRelativePosition({x, 0, 0});
        car.AddCarHealth(health, 100);
        car.AddCarEnergy(energy);
        if (place > 0) car.AddPlace(place);
        return car;
    }

    game::AbilityEntity& Ability() { return raceContexts_.ability->CreateEntity(); }

    // A shield of `card` on the car, with the seconds it has left when given.
    game::AbilityEntity& Shield(game::CarEntity& car, game::CardType card = game::CardType::Shield,
                                float timeRemaining = -1) {
        game::AbilityEntity& shield = Ability();
        shield.AddHandler(car);
        shield.AddCard(card);
        if (card == game::CardType::HealingShield)
            shield.AddHealingShieldElement(0);
        else
            shield.isShieldElement(true);
        if (timeRemaining >= 0) shield.AddTimeRemaining(timeRemaining);
        return shield;
    }

    // A card of the car, at a level and cost.
    game::CardEntity& Card(game::CarEntity& car, game::CardType type, int level = 1, float energy = 1) {
        game::CardEntity& card = raceContexts_.card->CreateEntity();
        card.AddCard(type);
        card.AddHandler(car);
        card.AddLevel(level);
        card.AddEnergy(energy);
        return card;
    }

    game::Contexts& raceContexts_;
    game::Services services_;
    game::CarData speedCar_;
    game::CarData defenseCar_;
};

struct OwnContexts {
    game::Contexts contexts_;
};

// The race over contexts of its own.
class BotRaceFixture : public ::testing::Test, protected OwnContexts, protected BotRace {
protected:
    BotRaceFixture() : BotRace(contexts_) {}
};

}  // namespace testsupport
