// The frame's pieces that need no race: the clock of abilities, the choice of targets and the questions of the car
// ability service that read only entities.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/abilities/ability_frame_systems.h"
#include "game/abilities/cars_ability_service.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/cars/car_selector.h"
#include "game/types/car_type.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using engine::ecs::Ref;

// Holds contexts of its own instead of the shared ones, so entities of one test cannot leak into
// the next. Its cars are bare entities without data, slot or view, which is enough for code that
// reads components alone.
class AbilityFrame : public testing::Test {
protected:
    // Relative and plain position get the same x, so a filter gives the same answer whichever of
    // the two it reads, until a test replaces one of them.
    CarEntity& Car(float x) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddRelativePosition({x, 0, 0});
        car.AddPosition({x, 0, 0});
        car.AddBodyRotationRoot({});
        return car;
    }
    AbilityEntity& Timed(float time) {
        AbilityEntity& entity = contexts_.ability->CreateEntity();
        entity.AddTimeRemaining(time);
        return entity;
    }
    // Returns raw pointers in the order the selector gives them, so that a comparison checks which
    // entities were picked and not just how many.
    std::vector<const CarEntity*> Picked(CarSelectorFiltered& selector) {
        std::vector<const CarEntity*> cars;
        for (const Ref<CarEntity>& car : selector.GetCars()) cars.push_back(car.get());
        return cars;
    }

    Contexts contexts_;
    testsupport::StepTime time_;
};

TEST_F(AbilityFrame, TimesRunOutAtZeroAtTheirOwnScaleAndOnlyTheFlaggedAreDestroyed) {
    ReduceElementTimeSystem reduce(contexts_, time_);
    AbilityEntity& effect = Timed(0.5f);
    effect.isDestroyOnTimeRemainingRemove(true);
    AbilityEntity& preparation = Timed(0.5f);
    AbilityEntity& frozen = Timed(0.5f);
    // A scale of 0 takes 0.5 * 0 from the time and freezes it; the scale of 0.5 below takes 0.5 *
    // 0.5 = 0.25 and leaves 0.25. Entities without a scale lose the whole 0.5.
    frozen.AddTimeScale(0);
    AbilityEntity& slow = Timed(0.5f);
    slow.AddTimeScale(0.5f);

    time_.delta = 0;
    reduce.Execute();
    EXPECT_FLOAT_EQ(effect.timeRemaining().value, 0.5f) << "a frame without time ages nothing";
    time_.delta = 0.5f;
    reduce.Execute();
    EXPECT_FALSE(effect.hasTimeRemaining()) << "exactly 0 has run out";
    EXPECT_TRUE(effect.isDestroyed());
    EXPECT_FALSE(preparation.hasTimeRemaining());
    EXPECT_FALSE(preparation.isDestroyed()) << "a preparation waits for its kind";
    EXPECT_FLOAT_EQ(frozen.timeRemaining().value, 0.5f);
    EXPECT_FLOAT_EQ(slow.timeRemaining().value, 0.25f);
}

TEST_F(AbilityFrame, ATrapArmsAtItsScaleWhileItsEmissionRunsOnPlainTime) {
    ReduceBlinkTimeSystem blink(contexts_, time_);
    EmitDurationSystem emit(contexts_, time_);
    AbilityEntity& trap = contexts_.ability->CreateEntity();
    trap.AddElementBlink(1);
    trap.AddEmitDuration(1);
    // The scale of 0 holds the blink at 1 through a whole second, while the emission does not read
    // the scale and goes from 1 to 0, which removes it.
    trap.AddTimeScale(0);
    time_.delta = 1;
    blink.Execute();
    emit.Execute();
    EXPECT_TRUE(trap.hasElementBlink());
    EXPECT_FALSE(trap.hasEmitDuration());
}

// Eight chains over cars at x 0 (the sender), -5, 5 and 5: what each keeps.
TEST_F(AbilityFrame, EachFilterKeepsTheCarsItsRuleNames) {
    CarEntity& sender = Car(0);
    CarEntity& behind = Car(-5);
    CarEntity& ahead = Car(5);
    CarEntity& aheadToo = Car(5);
    {
        CarSelectorFiltered selector(*contexts_.car);
        EXPECT_EQ(Picked(selector).size(), 4u) << "an empty chain keeps every car, the sender too";
    }
    {
        CarSelectorFiltered selector(*contexts_.car);
        // This filter and the forward one below break the tie between the two cars at x 5 in
        // opposite ways, so the order in which the cars are created above matters to both checks.
        selector.AddLast(std::make_unique<ForwardThenClosestCarSelectorFilter>(sender));
        EXPECT_EQ(Picked(selector), std::vector<const CarEntity*>{&aheadToo}) << "on a tie the later car wins";
    }
    {
        CarSelectorFiltered selector(*contexts_.car);
        selector.AddLast(std::make_unique<ForwardCarSelectorFilter>(sender));
        EXPECT_EQ(Picked(selector), std::vector<const CarEntity*>{&ahead}) << "on a tie the first car wins";
    }
    // Both cars at x 5 now fall to the off-screen filter: one is disappearing, the other appearing
    // and culled. That leaves the sender, which is not picked as its own target, and the car at
    // -5.
    ahead.isDisappearing(true);
    aheadToo.isAppearing(true);
    aheadToo.isCulled(true);
    {
        CarSelectorFiltered selector(*contexts_.car);
        selector.AddLast(std::make_unique<OffscreenExcludeCarSelectorFilter>())
            .AddLast(std::make_unique<ForwardThenClosestCarSelectorFilter>(sender));
        EXPECT_EQ(Picked(selector), std::vector<const CarEntity*>{&behind}) << "with none ahead, the nearest behind";
    }
    {
        CarSelectorFiltered selector(*contexts_.car);
        selector.AddLast(std::make_unique<OffscreenExcludeCarSelectorFilter>())
            .AddLast(std::make_unique<ForwardCarSelectorFilter>(sender));
        EXPECT_TRUE(Picked(selector).empty()) << "forward only: nothing behind";
    }
    aheadToo.isCulled(false);
    // The sender belongs to its own group, so the group filter removes it together with aheadToo.
    // The car still disappearing falls to the off-screen filter, which leaves behind as the one
    // car without a group.
    sender.AddGroup(GroupComponent::Type::Allies);
    aheadToo.AddGroup(GroupComponent::Type::Allies);
    {
        CarSelectorFiltered selector(*contexts_.car);
        selector.AddLast(std::make_unique<SameGroupExcludeCarSelectorFilter>(sender))
            .AddLast(std::make_unique<OffscreenExcludeCarSelectorFilter>());
        EXPECT_EQ(Picked(selector), std::vector<const CarEntity*>{&behind})
            << "the sender's side is spared and a car without a side stays";
    }
    AbilityEntity& beacon = contexts_.ability->CreateEntity();
    beacon.isBeaconElement(true);
    // The beacon has its target from the start, so the hit flag set further down is the one thing
    // that changes between the two checks.
    beacon.AddTarget(Ref<CarEntity>(behind));
    {
        CarSelectorFiltered selector(*contexts_.car);
        selector.AddLast(std::make_unique<BeaconCarSelectorFilter>(*contexts_.ability))
            .AddLast(std::make_unique<FirstCarSelectorFilter>());
        EXPECT_EQ(GetSingleCar(selector), &ahead) << "a beacon that has not stuck marks nothing";
        // The chain is not rebuilt: a selector applies its filters anew on each request, so a
        // change to an entity shows in the next answer.
        beacon.isHit(true);
        EXPECT_EQ(Picked(selector), std::vector<const CarEntity*>{&behind}) << "a stuck beacon's car takes the attack";
    }
    {
        CarSelectorFiltered selector(*contexts_.car);
        selector.AddLast(std::make_unique<ForwardCarSelectorFilter>(sender))
            .AddLast(std::make_unique<FirstCarSelectorFilter>());
        // Moving the sender to 10 puts the cars at 5, 5 and -5 all behind it, so the forward
        // filter keeps none and the last filter gets an empty list.
        sender.ReplaceRelativePosition({10, 0, 0});
        EXPECT_EQ(GetSingleCar(selector), nullptr) << "the first of no car is none";
    }
}

TEST_F(AbilityFrame, ADroneWeighsTheNearestCarsBehindAndAheadWithinItsReach) {
    Car(-2);
    CarEntity& level = Car(0);
    AbilityEntity& drone = contexts_.ability->CreateEntity();
    drone.AddRelativePosition({0, 0, 0});
    CarSelectorFiltered selector(*contexts_.car);
    // AddFirst puts the reach of 6 ahead of the drone's own choice, so a car beyond it is gone
    // before the nearest cars are weighed.
    selector.AddFirst(std::make_unique<InXDistanceCarSelectorFilter>(drone, 6))
        .AddLast(std::make_unique<DroneCarSelectorFilter>(drone, 5));
    EXPECT_EQ(GetSingleCar(selector), &level) << "a car level with the drone counts as behind it";
    CarEntity& far = Car(6);
    EXPECT_EQ(GetSingleCar(selector), &far) << "exactly at its reach a car stays; |0 - 6 - 5| > |0 - 0|";
    // At 6.5 the car is past the reach of 6, so no car is left ahead and the level one is chosen
    // again.
    far.ReplaceRelativePosition({6.5f, 0, 0});
    EXPECT_EQ(GetSingleCar(selector), &level) << "beyond its reach the car ahead is left out";
}

TEST_F(AbilityFrame, ABlastTurnsACarLevelWithItMostAndOneBehindItNot) {
    CarEntity& handler = Car(0);
    using Service = CarsAbilityService;
    // From the blast's place on, the turn is -(0.5 + share), where the share falls from 1 at
    // distance 0 to 0 at distance 4. Distance 0 gives -1.5, distance 2 gives -1, and distance 9 is
    // held at share 0 and gives -0.5. The handler itself gets the bare -0.5, and a car behind gets
    // 0.
    EXPECT_FLOAT_EQ(Service::GetPercentTorque(handler, handler, 4, 0.5f), -0.5f);
    EXPECT_FLOAT_EQ(Service::GetPercentTorque(handler, Car(-1), 4, 0.5f), 0);
    EXPECT_FLOAT_EQ(Service::GetPercentTorque(handler, Car(0), 4, 0.5f), -1.5f);
    EXPECT_FLOAT_EQ(Service::GetPercentTorque(handler, Car(2), 4, 0.5f), -1);
    EXPECT_FLOAT_EQ(Service::GetPercentTorque(handler, Car(9), 4, 0.5f), -0.5f);
    // 15 lies halfway between 10 and 20.
    EXPECT_FLOAT_EQ(Service::GetPercent(15, 10, 20, true), 0.5f);
}

TEST_F(AbilityFrame, TheServiceFindsAbilitiesByOwnerAndKind) {
    CarsAbilityService service(contexts_);
    AbilityEntity& rocket = contexts_.ability->CreateEntity();
    AbilityEntity& first = contexts_.ability->CreateEntity();
    first.AddAbilityHandler(Ref<AbilityEntity>(rocket));
    AbilityEntity& later = contexts_.ability->CreateEntity();
    later.AddAbilityHandler(Ref<AbilityEntity>(rocket));
    // Two abilities name the rocket as their handler, and the one created later is the answer.
    EXPECT_EQ(service.GetAbilityEntityByAbilityHandler(rocket), &later);

    CarEntity& bot = Car(0);
    CarEntity& other = Car(3);
    rocket.AddHandler(Ref<CarEntity>(bot));
    service.CreateTargetIndicatorForRocketAbility(rocket, other);
    // The three are the rocket and the two abilities made above, so the call has added no
    // indicator entity.
    EXPECT_EQ(contexts_.ability->entityCount(), 3u) << "no aim between two computer cars";

    AbilityEntity& healing = contexts_.ability->CreateEntity();
    healing.AddHealingShieldElement(0.5f);
    EXPECT_EQ(AbilityEntityExtension::GetCardType(healing), CardType::HealingShield);
    AbilityEntity& mine = contexts_.ability->CreateEntity();
    mine.AddMineElement(nullptr);
    // A mine element has no card kind to map to, and the lookup throws instead of answering None,
    // so a caller has to know that the entity is of a mapped kind.
    EXPECT_THROW(AbilityEntityExtension::GetCardType(mine), std::out_of_range);
}

}  // namespace
}  // namespace game
