/*
 * Lets bodies fall onto a ground or an edge and reads their resting height, which reveals the
 * size, place and solidity the collider really has in the simulation. The cases cover node scale,
 * a collider below its body's node, triggers, layers and edges. Several change a collider after
 * its creation and run again, so the change has to reach the shape already in the world.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using ColliderTest = testing::PhysicsTest;

TEST_F(ColliderTest, TheNodesScaleStretchesTheShapeButNotTheSizesReadBack) {
    Ground(0);
    Node& ball = Ball({0, 3}, 0.5f);
    // Radius 0.5 doubled is 1, so the ball comes to rest with its centre at 1.
    ball.SetLocalScale({2, 2, 1});
    Node& crate = world.CreateNode("crate");
    crate.SetPosition({5, 3, 0});
    crate.SetLocalScale({3, 0.5f, 1});
    crate.AddScript<RigidBody>();
    auto& box = crate.AddScript<BoxCollider>();
    box.SetSize({1, 2});
    box.SetOffset({0, 1});

    Run(3);
    EXPECT_NEAR(ball.position().y, 1.0f, 0.02f);
    EXPECT_EQ(ball.GetScript<CircleCollider>()->radius(), 0.5f);
    // Height 2 × 0.5, lifted by its offset 1 × 0.5: the box's node rests at the ground.
    EXPECT_NEAR(crate.position().y, 0, 0.02f);
    EXPECT_EQ(box.size(), Vec2(1, 2));
    EXPECT_EQ(box.offset(), Vec2(0, 1));
    // Three units wide: a ray from 1.6 to the right of its centre misses it, one from 1.4 does not.
    EXPECT_FALSE(physics.Raycast({6.6f, 5}, {0, -1}, 6, physics.layers().MaskOf({"Default"})));
    EXPECT_TRUE(physics.Raycast({6.4f, 5}, {0, -1}, 6, physics.layers().MaskOf({"Default"})));
}

TEST_F(ColliderTest, ColliderOnAChildNodeMovesWithTheBodyAbove) {
    Ground(0);
    Node& car = world.CreateNode("car");
    car.SetPosition({0, 3, 0});
    car.AddScript<RigidBody>();
    Node& wheel = car.AddChild("wheel");
    wheel.SetLocalPosition({0, -1, 0});
    auto& circle = wheel.AddScript<CircleCollider>();

    EXPECT_EQ(circle.attachedBody(), car.GetScript<RigidBody>());
    Run(3);
    // The wheel's centre hangs 1 below the car and its circle reaches 0.5 further down, so the car
    // stops at 1.5.
    EXPECT_NEAR(car.position().y, 1.5f, 0.02f);
}

TEST_F(ColliderTest, ATriggerIsPassedThroughUntilItTurnsSolid) {
    Ground(0);
    Node& ball = Ball({0, 3});
    auto& circle = *ball.GetScript<CircleCollider>();
    circle.SetTrigger(true);
    Run(1);
    EXPECT_LT(ball.position().y, 0);

    // Back above the ground before it turns solid, since by now it has fallen through.
    ball.SetPosition({0, 3, 0});
    circle.SetTrigger(false);
    Run(3);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, LayersThatIgnoreEachOtherPassThrough) {
    Ground(0);
    Node& ghost = Ball({0, 3});
    auto& circle = *ghost.GetScript<CircleCollider>();
    circle.SetLayer(physics.layers().LayerOf("Ghost"));
    Run(1);
    EXPECT_LT(ghost.position().y, 0);

    // This layer does collide with the ground, so the same collider that fell through now lands.
    circle.SetLayer(physics.layers().LayerOf("Car"));
    ghost.SetPosition({0, 3, 0});
    Run(3);
    EXPECT_NEAR(ghost.position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, AnEdgeHoldsUpWhatFallsOnARoadWrittenLeftToRight) {
    Node& road = world.CreateNode("road");
    road.AddScript<EdgeCollider>().SetPoints({{-10, 0}, {0, 0}, {10, 2}});
    Node& flat = Ball({-5, 3});
    // The road is at height 1 where x = 5, so this ball of radius 0.5 starts 0.3 above it.
    Node& slope = Ball({5, 1.8f});
    Run(1);
    EXPECT_NEAR(flat.position().y, 0.5f, 0.02f);
    const Vec3 onSlope = slope.position();
    // The slope rises 2 over 10, so x / 5 is the road's height below the ball. Subtracting it
    // works wherever the ball has rolled to; a ball that fell through would give far less than its
    // radius.
    EXPECT_GT(onSlope.y - onSlope.x / 5, 0.4f);
}

}  // namespace
}  // namespace engine
