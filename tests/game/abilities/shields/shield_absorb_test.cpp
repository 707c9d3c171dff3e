/*
 * Sends single hits through the real chain of car damage systems and checks what is left in the
 * shields' pools and in the car's health. RaceCar and Shield build the entities, and Hit adds a
 * damage entity aimed at the car and runs the chain for one step. The order in which the systems
 * are added matters, because later stages work on what earlier ones left in the shared contexts.
 */
#include "game/abilities/shields/shield_systems.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ecs/systems.h"
#include "game/app/view_paths.h"
#include "game/core/sound/sound_service.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/cars/car_health_systems.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The shields between a car's summed hits of a step and its health: the step's damage, the shields' stages in their
// order, what they took off, the heals and the health.
class ShieldAbsorbTest : public testsupport::ShippedContentTest {
protected:
    static void SetUpTestSuite() {
        testsupport::RegisterRaceContentTypes();
        RegisterSoundDataTypes(engine::Types());
        RegisterViewPaths();
    }

    ShieldAbsorbTest() {
        systems_.Add<CarDamageInstanceSystem>(contexts_);
        systems_.Add<CarDamageReduceSystem>(contexts_);
        systems_.Add<ShieldAbsorbSystems>(contexts_, sound_);
        systems_.Add<CarDamageAbsorbSystem>(contexts_);
        systems_.Add<CarHealedSystem>(contexts_);
        systems_.Add<CarHealthReduceByDamageSystem>(contexts_);
        systems_.Initialize();
        systems_.ActivateReactiveSystems();
    }

    // Half health leaves room for a change either way: the cases end between 25 and 80.
    CarEntity& RaceCar() {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddCarHealth(50, 100);
        return car;
    }
    // A plain shield gets no pool, so its pool argument is ignored, and share matters to the
    // healing kind alone. A kind outside the four would get a pool but no element to mark it.
    AbilityEntity& Shield(CarEntity& car, const char* kind, float pool = 0, float share = 0) {
        AbilityEntity& shield = contexts_.ability->CreateEntity();
        shield.AddHandler(Ref<CarEntity>(car));
        shield.AddTimeRemaining(10);
        const std::string k = kind;
        if (k == "shield") shield.isShieldElement(true);
        if (k == "absorbing") shield.isAbsorbingShieldElement(true);
        if (k == "healing") shield.AddHealingShieldElement(share);
        if (k == "overcharged") shield.isOverchargedShieldElement(true);
        if (k != "shield") shield.AddAbsorbingAmount(pool);
        return shield;
    }
    void Hit(CarEntity& car, float amount) {
        CarEntity& hit = contexts_.car->CreateEntity();
        hit.AddDamageInstance(amount);
        hit.AddTarget(Ref<CarEntity>(car));
        hit.AddCard(CardType::Rocket);
        systems_.Execute();
        systems_.Cleanup();
    }

    // Declared ahead of systems_, so that it outlives the shield systems it is handed to.
    SoundService sound_{contexts_, prefs_};
    engine::ecs::Systems systems_;
};

TEST_F(ShieldAbsorbTest, TheShieldsTakeTheirPartsOfAHitInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> shields;  // kind, pool; healing shields heal half of a hit
        float hit;
        std::vector<float> poolsAfter;  // of the shields with a pool, in order
        float health;
    };
    // For the single healing shield, from a health of 50: its pool takes 10 of the 30, 20 gets
    // through, and half of the whole 30 comes back, which gives 45. With two healing shields both
    // pools lose the full 30, no damage is left, and two heals of 15 give 80.
    const Case cases[] = {
        {"a shield covers the hit and leaves the absorbing shield's pool",
         {{"shield", 0}, {"absorbing", 100}},
         40,
         {100},
         50},
        {"two absorbing shields cover together what the first cannot",
         {{"absorbing", 30}, {"absorbing", 40}},
         50,
         {0, 20},
         50},
        {"an absorbing shield lets through what its pool lacks", {{"absorbing", 15}}, 40, {0}, 25},
        {"a healing shield heals half of the whole hit and takes what its pool holds",
         {{"healing", 10}},
         30,
         {0},
         50 - 20 + 15},
        {"two healing shields each take the hit and each heal",
         {{"healing", 100}, {"healing", 100}},
         30,
         {70, 70},
         50 + 30},
        {"an overcharged shield draws on its pool though a shield covers the hit",
         {{"shield", 0}, {"overcharged", 30}},
         20,
         {10},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The systems and contexts serve the whole table, so the last case's car and shields must
        // go before the next are built.
        contexts_.car->DestroyAllEntities();
        contexts_.ability->DestroyAllEntities();
        CarEntity& car = RaceCar();
        std::vector<AbilityEntity*> pooled;
        for (const auto& [kind, pool] : c.shields) {
            AbilityEntity& shield = Shield(car, kind, pool, 0.5f);
            if (shield.hasAbsorbingAmount()) pooled.push_back(&shield);
        }
        Hit(car, c.hit);
        // This has to stop the test on a mismatch, as the loop below indexes both lists by one
        // counter.
        ASSERT_EQ(pooled.size(), c.poolsAfter.size());
        for (std::size_t i = 0; i < pooled.size(); ++i)
            EXPECT_FLOAT_EQ(pooled[i]->absorbingAmount().value, c.poolsAfter[i]);
        EXPECT_FLOAT_EQ(car.carHealth().amount, c.health);
    }
}

TEST_F(ShieldAbsorbTest, AShieldOfAnotherCarOrWithoutACarTakesNothing) {
    CarEntity& car = RaceCar();
    CarEntity& other = RaceCar();
    AbilityEntity& theirs = Shield(other, "absorbing", 100);
    AbilityEntity& orphan = Shield(car, "absorbing", 100);
    // The shield keeps its pool but now belongs to no car, so the full 20 comes off the health: 50
    // - 20 = 30.
    orphan.RemoveHandler();
    Hit(car, 20);
    EXPECT_FLOAT_EQ(theirs.absorbingAmount().value, 100);
    EXPECT_FLOAT_EQ(orphan.absorbingAmount().value, 100);
    EXPECT_FLOAT_EQ(car.carHealth().amount, 30);
}

}  // namespace
}  // namespace game
