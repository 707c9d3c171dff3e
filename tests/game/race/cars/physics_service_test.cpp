/*
 * Asks the physics service for the ground under a point and for the cars within a blast, using the
 * world and cars of the car view fixture.
 */
#include "game/race/cars/physics_service.h"

#include <gtest/gtest.h>

#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

class PhysicsServiceTest : public CarViewTest {
protected:
    PhysicsService service_{Contexts::sharedInstance(), *physics_};
};

TEST_F(PhysicsServiceTest, TheGroundIsFoundStraightBelowWithinTheRay) {
    engine::Vec2 hit{5, 5};
    // The ray starts 1 above the ground and is 0.5 long, so it ends short. A miss also resets the
    // hit point, as the old (5, 5) shows.
    EXPECT_FALSE(service_.CheckGround({0, 1}, 0.5f, hit));
    EXPECT_EQ(hit, engine::Vec2(0, 0));
    ASSERT_TRUE(service_.CheckGround({3, 1}, 5, hit));
    EXPECT_NEAR(hit.x, 3, 1e-4f);
    EXPECT_NEAR(hit.y, 0, 1e-3f);
}

TEST_F(PhysicsServiceTest, ABlastFindsEachCarItReachesOnce) {
    MakeCar(CarType::MonsterTruck, {0, 0, 0});
    MakeCar(CarType::MonsterTruck, {20, 0, 0});
    Run(0.1f);
    EXPECT_EQ(service_.GetCarsInRadius({0, 1}, 3).size(), 1u);
    // Both cars stand 10 to either side of the centre, well within 30.
    const auto both = service_.GetCarsInRadius({10, 1}, 30);
    ASSERT_EQ(both.size(), 2u) << "a car whose colliders all overlap counts once";
    EXPECT_NE(both[0].get(), both[1].get());
    EXPECT_TRUE(service_.GetCarsInRadius({200, 1}, 3).empty());
}

}  // namespace
}  // namespace game
