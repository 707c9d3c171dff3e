/*
 * Follows a car from its culling sphere to its wreck: cars are given a sphere, flagged as culled
 * or not, and on destruction give the sphere back, leaving an explosion and a thrown wreck only if
 * they were on screen. The fixture holds all the systems over one set of contexts and one culling
 * controller, and Step runs them in a fixed order. Tests that need a culled flag of their own call
 * single systems instead, because Step would work the flag out again.
 */
#include "game/race/cars/destroyed_car_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/random.h"
#include "game/model/ability.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/camera/culling_controller.h"
#include "game/types/car_type.h"
#include "game/types/position_provider.h"

namespace game {
namespace {

using engine::ecs::Ref;

// A body that stands where the test puts it.
class StandingBody final : public IPositionProvider {
public:
    // The systems need only the position; one that asked for the root would end the test with an
    // exception instead of going on with a made-up node.
    engine::Node& GetRoot() const override { throw std::logic_error("no root"); }
    engine::Vec3 GetPosition() const override { return position; }
    engine::Vec3 position{0, 0, 0};
};

class DestroyedCarTest : public ::testing::Test {
protected:
    DestroyedCarTest() {
        game::RegisterViewPaths();
        // The world's speed goes into the throw of a wreck, so it has to be set before any car is
        // destroyed.
        contexts_.motion->SetCarsMotionWorld(10).AddPosition({});
        for (engine::ecs::System* system : std::initializer_list<engine::ecs::System*>{
                 &explosion_, &wreck_, &wreckRemoval_, &create_, &renew_, &release_}) {
            system->ActivateReactiveSystems();
        }
    }
    CarEntity& RaceCar(float x, bool player = false) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddPosition({x, 0, 0});
        if (player) car.isPlayer(true);
        return car;
    }
    // Old wrecks are removed before new ones are made, so a fresh wreck is first measured in the
    // following step. Culled flags are updated before spheres are handed out, so a new car gets
    // its flag one step after its sphere. Release comes last: a sphere given back in this step can
    // go to a new car only in the next.
    void Step() {
        wreckRemoval_.Execute();
        update_.Execute();
        explosion_.Execute();
        wreck_.Execute();
        create_.Execute();
        renew_.Execute();
        release_.Execute();
    }
    // Counts every ability entity, which works because these tests make none of their own.
    std::size_t Explosions() {
        std::vector<Ref<AbilityEntity>> effects;
        return contexts_.ability->GetEntities(effects).size();
    }
    std::vector<CarEntity*> Wrecks() {
        std::vector<Ref<CarEntity>> all;
        std::vector<CarEntity*> wrecks;
        for (const auto& e : contexts_.car->GetEntities(all)) {
            // Entities flagged as destroyed are still found in the context here, so the flag has
            // to be checked as well.
            if (e->isCarKilled() && !e->isDestroyed()) wrecks.push_back(e.get());
        }
        return wrecks;
    }

    // Members are built in the order of their declaration, and the culling controller and the
    // systems below take the contexts in their constructors, so this has to come first.
    Contexts contexts_;
    // The fixed seed makes torque and impulse the same on each run; the checks still allow their
    // whole range.
    engine::Random random_{5};
    // No camera: every sphere reads as unseen until a test says otherwise through Culled.
    CullingController culling_{*contexts_.camera};
    CreateCarExplosionSystem explosion_{contexts_, random_};
    CreateCarKilledViewSystem wreck_{contexts_, random_};
    CarKilledDestroySystem wreckRemoval_{contexts_};
    CarsCullingCreateSystem create_{contexts_, culling_};
    CarsCullingScaleSystem renew_{contexts_, culling_};
    CarsCullingDestroySystem release_{contexts_, culling_};
    CarsCullingUpdateSystem update_{contexts_, culling_};
};

TEST_F(DestroyedCarTest, EachCarHoldsOneSphereWhichItGivesBackWhenDestroyed) {
    CarEntity& first = RaceCar(0);
    Step();
    ASSERT_TRUE(first.hasCullingData());
    EXPECT_EQ(first.cullingData().sphereIdx, 0) << "index 0 is handed out first";
    Step();
    EXPECT_TRUE(first.isCulled()) << "no camera sees it";
    first.isDestroyed(true);
    Step();
    EXPECT_FALSE(first.hasCullingData());
    CarEntity& second = RaceCar(5);
    Step();
    EXPECT_EQ(second.cullingData().sphereIdx, 0) << "the released sphere goes to the next car";
    // Renewed every step, moving or not, the car keeps the same sphere.
    Step();
    EXPECT_EQ(second.cullingData().sphereIdx, 0);
    // The race's end takes its cars unflagged: their spheres come back all the same, so races can go on for ever.
    release_.TearDown();
    EXPECT_FALSE(second.hasCullingData());
    // Takes the whole pool. If the second car still held one sphere, only GROUP_LIMIT - 1 would be
    // free and the last Pop would fail.
    for (int sphere = 0; sphere < CullingController::GROUP_LIMIT; ++sphere) {
        ASSERT_TRUE(culling_.Pop({0, 0, 0}, 1)) << "sphere " << sphere << " is still held";
    }
}

TEST_F(DestroyedCarTest, ACarDestroyedOnScreenLeavesAnExplosionAndAWreckAndOffScreenNeither) {
    for (bool culled : {true, false}) {
        SCOPED_TRACE(culled ? "off screen" : "on screen");
        CarEntity& car = RaceCar(0);
        car.AddCarSortingOrder(-2);
        car.AddScale({1.5f, 1.5f, 1.5f});
        // Gives the car its sphere, so that there is something to release further down.
        Step();
        auto provider = std::make_shared<StandingBody>();
        provider->position = {3, 1, 0};
        car.AddBodyPosition(engine::Handle<IPositionProvider>(provider.get()));
        // Counted anew on each pass, so that the checks look at what this one car adds.
        const std::size_t explosions = Explosions(), wrecks = Wrecks().size();
        // Set by hand after Step, and followed by single systems: another Step would run the
        // culling update, which with no camera marks the car as culled and would spoil the
        // on-screen case.
        car.isCulled(culled);
        car.isDestroyed(true);
        explosion_.Execute();
        wreck_.Execute();
        release_.Execute();
        EXPECT_FALSE(car.hasCullingData()) << "its sphere is released either way";
        EXPECT_EQ(Explosions(), explosions + (culled ? 0 : 1));
        ASSERT_EQ(Wrecks().size(), wrecks + (culled ? 0 : 1));
        if (culled) continue;
        const CarEntity& wreck = *Wrecks().back();
        // The car's own position is still (0, 0, 0), so this value can only have come from the
        // body.
        EXPECT_EQ(wreck.position().value, engine::Vec3(3, 1, 0)) << "where its body was";
        EXPECT_EQ(wreck.carSortingOrder().value, -2);
        EXPECT_EQ(wreck.scale().value, engine::Vec3(1.5f, 1.5f, 1.5f));
        // The wreck may spin either way, so only the size of the torque is bounded.
        EXPECT_GE(std::abs(wreck.carTorque().value), 16);
        EXPECT_LE(std::abs(wreck.carTorque().value), 22);
        // Thrown up and on with the world's 10 m/s: (11 r, 20 r) with r in [0.9, 1.1].
        const engine::Vec2 impulse = wreck.carImpulse().value;
        // The random factor r cancels out in the ratio: r = 0.9 gives 9.9 / 18 and r = 1.1 gives
        // 12.1 / 22, both 0.55. This shows that one r scales both axes.
        EXPECT_NEAR(impulse.x / impulse.y, 11.0f / 20.0f, 1e-5f);
        // The bounds are 20 * 0.9 = 18 and 20 * 1.1 = 22, with a little room for float rounding.
        EXPECT_GE(impulse.y, 18 - 1e-4f);
        EXPECT_LE(impulse.y, 22 + 1e-4f);
        EXPECT_FALSE(wreck.hasParent());
    }
}

// The damage that wrecked a car, still gathering for its number, goes over to the wreck and shows at once: nothing
// more adds to it. Another car's number is left as it is.
TEST_F(DestroyedCarTest, AWreckTakesOverTheDamageNumberThatItsCarWasGathering) {
    CarEntity& car = RaceCar(0);
    CarEntity& other = RaceCar(5);
    Step();
    auto provider = std::make_shared<StandingBody>();
    car.AddBodyPosition(engine::Handle<IPositionProvider>(provider.get()));
    // Makes a number that has gathered 40 damage and would wait another 0.85 s, tied to its car by
    // the handler.
    const auto gathering = [&](CarEntity& of) -> CarEntity& {
        CarEntity& number = contexts_.car->CreateEntity();
        number.AddCarGatheredDamage(40);
        number.AddHandler(Ref<CarEntity>(of));
        number.AddTimeRemaining(0.85f);
        return number;
    };
    CarEntity& wrecking = gathering(car);
    CarEntity& others = gathering(other);
    // A culled car leaves no wreck, and without a wreck the number would have nothing to go over
    // to.
    car.isCulled(false);
    car.isDestroyed(true);
    // Run alone, so the handover is shown to be the work of the wreck system.
    wreck_.Execute();
    ASSERT_EQ(Wrecks().size(), 1u);
    EXPECT_EQ(wrecking.handler().value.get(), Wrecks().back());
    EXPECT_FALSE(wrecking.hasTimeRemaining()) << "shown at once";
    EXPECT_EQ(others.handler().value.get(), &other);
    EXPECT_FLOAT_EQ(others.timeRemaining().value, 0.85f);
}

TEST_F(DestroyedCarTest, WrecksGoOnce50MetresBehindThePlayerOrItsWreck) {
    CarEntity& player = RaceCar(100, /*player=*/true);
    const auto wreckAt = [&](float x, bool ofPlayer = false) -> CarEntity& {
        CarEntity& wreck = contexts_.car->CreateEntity();
        wreck.isCarKilled(true);
        if (ofPlayer) wreck.isPlayer(true);
        wreck.AddPosition({x, 0, 0});
        return wreck;
    };
    CarEntity& near = wreckAt(50.1f);
    // The limit itself counts as too far: 100 - 50 is exactly 50 and the wreck goes, while 100 -
    // 50.1 = 49.9 keeps the other.
    CarEntity& far = wreckAt(50);
    Step();
    EXPECT_FALSE(near.isDestroyed()) << "49.9 m behind";
    EXPECT_TRUE(far.isDestroyed()) << "50 m behind";
    // The player's own wreck takes its place as the one measured from.
    player.isDestroyed(true);
    // Measured from here the nearer wreck is 160 - 50.1 = 109.9 m behind and goes. Measured from
    // the destroyed player at 100 it would still be 49.9 m behind and stay. The player's wreck is
    // 0 m from itself, so it remains.
    CarEntity& playerWreck = wreckAt(160, /*ofPlayer=*/true);
    Step();
    EXPECT_TRUE(near.isDestroyed());
    EXPECT_FALSE(playerWreck.isDestroyed());
}

}  // namespace
}  // namespace game
