/*
 * Two car systems are run here over the shipped content: one takes the handler link off whatever
 * points at a destroyed car, the other marks a car's mount as shaking when a prepared card fires
 * from it. Each test activates its system before it builds any entity, then changes components and
 * calls Execute by hand, so one call stands for one step.
 */
#include "game/race/cars/car_physics_systems.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/ordered_map.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/types/emitter_type.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

using engine::ecs::Ref;

class CarLinksTest : public testsupport::ShippedContentTest {
protected:
    CarLinksTest() { testsupport::RegisterRaceContentTypes(); }
    CarEntity& RaceCar() {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        return car;
    }
};

TEST_F(CarLinksTest, WhatOutlivesADestroyedCarLetsGoOfIt) {
    HandlerRemoveOnDestroySystem links(contexts_);
    links.ActivateReactiveSystems();
    CarEntity& car = RaceCar();
    CarEntity& other = RaceCar();
    AbilityEntity& rocket = contexts_.ability->CreateEntity();
    rocket.AddHandler(Ref<CarEntity>(car));
    AbilityEntity& gone = contexts_.ability->CreateEntity();
    gone.AddHandler(Ref<CarEntity>(car));
    // Flagged ahead of the car itself: the system passes over entities that are already going, so
    // this one keeps its link.
    gone.isDestroyed(true);
    // A car entity rather than an ability, so the links are let go in both contexts.
    CarEntity& number = contexts_.car->CreateEntity();
    number.AddHandler(Ref<CarEntity>(car));
    AbilityEntity& others = contexts_.ability->CreateEntity();
    others.AddHandler(Ref<CarEntity>(other));
    car.isDestroyed(true);
    links.Execute();
    EXPECT_FALSE(rocket.hasHandler());
    EXPECT_FALSE(number.hasHandler());
    EXPECT_TRUE(gone.hasHandler()) << "already destroyed with its car";
    EXPECT_TRUE(others.hasHandler());
}

TEST_F(CarLinksTest, TheMountThatFiresAnAbilityShakesForItsCardsWhile) {
    CarEmitterShakeSystem shake(contexts_);
    shake.ActivateReactiveSystems();
    CarEntity& car = RaceCar();
    auto emitters = std::make_shared<engine::ecs::OrderedMap<EmitterType, Ref<EmitterEntity>>>();
    EmitterEntity& gun = contexts_.emitter->CreateEntity();
    gun.AddEmitter(EmitterType::Gun);
    (*emitters)[EmitterType::Gun] = Ref<EmitterEntity>(gun);
    car.AddCarEmitters(emitters);
    const auto prepare = [&](CardType card, bool delayed) -> AbilityEntity& {
        AbilityEntity& preparation = contexts_.ability->CreateEntity();
        preparation.AddHandler(Ref<CarEntity>(car));
        preparation.AddEmitter(EmitterType::Gun);
        // Put on before the preparation, which therefore appears with its delay already in place.
        if (delayed) preparation.AddTimeRemaining(0.5f);
        preparation.AddAbilityPreparation(card);
        return preparation;
    };
    prepare(CardType::Regeneration, false);
    shake.Execute();
    EXPECT_FALSE(gun.hasEmitterShake()) << "the healing cards fire from no mount";
    AbilityEntity& rocket = prepare(CardType::Rocket, true);
    shake.Execute();
    EXPECT_FALSE(gun.hasEmitterShake()) << "not before its delay runs out";
    // Nothing else changes on the preparation here, so the end of the delay alone has to bring the
    // shake about.
    rocket.RemoveTimeRemaining();
    shake.Execute();
    ASSERT_TRUE(gun.hasEmitterShake());
    EXPECT_FLOAT_EQ(gun.emitterShake().duration, Data::Cards()->GetCardAbilityData(CardType::Rocket)->emitterDuration);
    shake.Cleanup();
    EXPECT_FALSE(gun.hasEmitterShake()) << "one step";
    // The mount is only flagged, not deleted, which is why it can still be read on the next line.
    TearDownEmitterSystem(contexts_).TearDown();
    EXPECT_TRUE(gun.isDestroyed());
}

}  // namespace
}  // namespace game
