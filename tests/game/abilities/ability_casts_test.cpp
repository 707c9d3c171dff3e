// The car ability service's circle casts over real car views in the physics of a world: what a cast finds through a
// car's colliders, and what it finds wherever it is.
#include <gtest/gtest.h>

#include <memory>

#include "game/abilities/cars_ability_service.h"
#include "game/model/ability.h"
#include "game/model/motion.h"
#include "game/types/slot.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

using engine::ecs::Ref;

class AbilityCastsTest : public CarViewTest {
protected:
    // The layer names are read from the world of the game, which this one stands for.
    AbilityCastsTest() { modules::general::SingletonWorld::Set(&world_); }
    // This destructor runs before the base class destroys world_, so the singleton lets go of the
    // world while it still exists.
    ~AbilityCastsTest() override { modules::general::SingletonWorld::Set(nullptr); }

    // Makes a new car entity with its own slot and a view at the given place; the view is what
    // brings the colliders a cast can hit.
    CarEntity& Car(engine::Vec3 at) {
        CarEntity& car = Contexts::sharedInstance().car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, Data::Cars()->GetCarData(CarType::MonsterTruck), std::make_shared<Slot>());
        MakeView(car, AssetsPathCars::GetGame(CarType::MonsterTruck), at);
        return car;
    }
    static bool Has(const game::AbilityCasts& found, const AbilityCastDef& def) { return found.Contains(def); }

    CarsAbilityService service_{Contexts::sharedInstance(), *physics_};
};

TEST_F(AbilityCastsTest, ACircleFindsWhatRidesOnTheCarsItTouchesAndEveryPreparation) {
    Contexts& contexts = Contexts::sharedInstance();
    CarEntity& near = Car({0, 0, 0});
    CarEntity& far = Car({40, 0, 0});
    Run(0.1f);

    AbilityEntity& shield = contexts.ability->CreateEntity();
    shield.isShieldElement(true);
    shield.AddHandler(Ref<CarEntity>(near));
    // The turbo is a motion entity, not an ability, so it is reported through the car it rides on,
    // as OnCar with the card it carries.
    MotionEntity& turbo = contexts.motion->CreateEntity();
    turbo.AddHandler(Ref<CarEntity>(near));
    turbo.AddCard(CardType::Turbo);
    turbo.AddSpeedEffector(nullptr);
    AbilityEntity& preparation = contexts.ability->CreateEntity();
    preparation.AddAbilityPreparation(CardType::Emp);
    preparation.AddHandler(Ref<CarEntity>(far));
    preparation.AddTimeRemaining(1);

    game::AbilityCasts found;
    // The circle spans x -3 to 3, so the car at 40 is out of reach and its preparation is found
    // all the same.
    service_.SphereCastAbilities({0, 1}, 3, found);
    EXPECT_TRUE(Has(found, {Ref<CarEntity>(near), CardType::Turbo, AbilityCastDef::Type::OnCar}));
    EXPECT_TRUE(Has(found, {Ref<AbilityEntity>(shield), CardType::Shield, AbilityCastDef::Type::Independent}));
    EXPECT_TRUE(Has(found, {Ref<AbilityEntity>(preparation), CardType::Emp, AbilityCastDef::Type::Preparation}))
        << "a preparation is found wherever its car is";
    EXPECT_EQ(found.size(), 3u) << "each once, though the car has several colliders";

    // The same container goes in again and comes back with 1, not 4: a cast drops what an earlier
    // one found.
    service_.SphereCastAbilities({200, 1}, 3, found);
    EXPECT_EQ(found.size(), 1u) << "only the preparation, where nothing is hit";

    CarCasts cars;
    // Centre 20 and radius 30 span x -10 to 50 and take in both cars; the next cast spans -3 to 3
    // and keeps the one at 0.
    service_.SphereCastCars({20, 1}, 30, cars);
    EXPECT_EQ(cars.size(), 2u);
    service_.SphereCastCars({0, 1}, 3, cars);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars.begin()->get(), &near);
}

}  // namespace
}  // namespace game
