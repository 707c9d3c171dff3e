/*
 * Checks how a single body moves: falling and resting, its kind, mass, damping and forces, and how
 * it follows the nodes above it. Most tests make a ball, change one property, run for a known time
 * and compare the result with simple mechanics, leaving a tolerance for stepwise integration.
 */
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include "engine/physics/constant_force.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using RigidBodyTest = testing::PhysicsTest;

TEST_F(RigidBodyTest, FallsOntoTheGroundAndComesToRestOnIt) {
    Ground(0);
    Node& ball = Ball({0, 5});

    Run(0.5f);
    // Half a second of free fall: about 1.2 units (Box2D integrates by steps, so a little more).
    EXPECT_NEAR(ball.position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    Run(3);
    // At rest, the centre is one radius above the ground.
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(Body(ball).velocity().y, 0, 0.01f);
}

TEST_F(RigidBodyTest, GravityScaleDampingAndKindChangeHowABodyMoves) {
    struct Case {
        const char* name;
        void (*setUp)(RigidBody&);
        float drop;  // after one second
    };
    const Case cases[] = {
        {"plain", [](RigidBody&) {}, 4.9f},
        {"no gravity", [](RigidBody& body) { body.SetGravityScale(0); }, 0},
        {"half gravity", [](RigidBody& body) { body.SetGravityScale(0.5f); }, 2.45f},
        {"static", [](RigidBody& body) { body.SetKind(BodyKind::Static); }, 0},
        {"kinematic", [](RigidBody& body) { body.SetKind(BodyKind::Kinematic); }, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        // There is no ground here, and each ball gets its own column, 5 units on from the last.
        Node& ball = Ball({x += 5, 100});
        c.setUp(Body(ball));
        Run(1);
        EXPECT_NEAR(100 - ball.position().y, c.drop, 0.1f) << c.name;
        ball.Destroy();
    }

    Node& damped = Ball({x += 5, 100});
    Body(damped).SetLinearDamping(5);
    Run(1);
    // With a damping of 5 the speed levels off near 9.81 / 5 = 1.96, so the ball falls less than 2
    // units in the second.
    EXPECT_LT(100 - damped.position().y, 2.0f);
}

TEST_F(RigidBodyTest, TakesItsOwnMassWhateverTheSizeOfItsColliders) {
    physics.SetGravity({0, 0});
    Node& small = Ball({0, 0}, 0.1f);
    Node& large = Ball({10, 0}, 3.0f);
    for (Node* node : {&small, &large}) {
        Body(*node).SetMass(2);
        Body(*node).AddImpulse({4, 0});
        // Impulse over mass, 4 / 2, is there to read at once, with no step in between. A mass
        // worked out from the circle's area would differ 900 times between the two.
        EXPECT_NEAR(Body(*node).velocity().x, 2, 1e-5f);
    }
}

TEST_F(RigidBodyTest, AKinematicBodyMovesByItsVelocityAndTurnsInDegrees) {
    Node& ball = Ball({0, 0});
    RigidBody& body = Body(ball);
    body.SetKind(BodyKind::Kinematic);
    body.SetVelocity({3, 0});
    body.SetAngularVelocity(90);
    Run(1);
    EXPECT_NEAR(ball.position().x, 3, 1e-3f);
    EXPECT_NEAR(body.rotation(), 90, 0.1f);
}

TEST_F(RigidBodyTest, AConstantForceActsOnEveryStep) {
    Node& ball = Ball({0, 0});
    Body(ball).SetMass(2);
    auto& push = ball.AddScript<ConstantForce>();
    // Mass times gravity, so the net force is zero. Setting the force again below replaces it,
    // which is why the upward part is repeated there.
    push.SetForce({0, 2 * 9.81f});  // holds the ball up against gravity
    Run(1);
    EXPECT_NEAR(ball.position().y, 0, 1e-3f);

    push.SetForce({4, 2 * 9.81f});  // 2 units a second squared to the right
    Run(1);
    EXPECT_NEAR(Body(ball).velocity().x, 2, 1e-3f);
}

TEST_F(RigidBodyTest, MovingANodeCarriesTheBodiesBelowItWithoutGivingThemSpeed) {
    physics.SetGravity({0, 0});
    Node& car = world.CreateNode("car");
    Node& ball = Ball({1, 0}, 0.5f, &car);
    Run(0.1f);

    car.SetPosition({10, 5, 0});
    Run(1.0f / 60);
    EXPECT_NEAR(Body(ball).position().x, 11, 1e-5f);
    EXPECT_NEAR(Body(ball).position().y, 5, 1e-5f);
    // The jump is a placement, not a motion: taken as motion over one frame, 10 units would mean a
    // speed of 600.
    EXPECT_EQ(Body(ball).velocity(), Vec2(0, 0));
    Run(1);
    EXPECT_NEAR(ball.position().x, 11, 1e-5f);
}

// A car's body is turned and lifted by tweens between the steps in which its car's node moves on: each turn or lift
// keeps the move of the node above, and each read sees it.
TEST_F(RigidBodyTest, TurningOrLiftingABodyKeepsWhereANodeAboveMovedIt) {
    physics.SetGravity({0, 0});
    Node& car = world.CreateNode("car");
    Node& turned = Ball({1, 0}, 0.5f, &car);
    Node& lifted = Ball({4, 0}, 0.5f, &car);
    Run(0.1f);

    for (int step = 1; step <= 30; ++step) {
        car.SetPosition({0.25f * step, 0, 0});
        // Read before the step runs, so the body must already reflect the move its parent has just
        // made.
        EXPECT_NEAR(Body(lifted).position().x, 4 + 0.25f * step, 1e-4f);
        Body(turned).SetRotation(static_cast<float>(step));
        // Writes back the x it has just read. A stale x would undo the car's latest 0.25, and over
        // 30 steps the ball would fall short of 4 + 7.5.
        Body(lifted).SetPosition({Body(lifted).position().x, 0.01f * step});
        Run(1.0f / 60);
    }
    EXPECT_NEAR(turned.position().x, 1 + 7.5f, 1e-3f);
    EXPECT_NEAR(Body(turned).rotation(), 30, 1e-3f);
    EXPECT_NEAR(lifted.position().x, 4 + 7.5f, 1e-3f);
    EXPECT_NEAR(lifted.position().y, 0.3f, 1e-3f);
    EXPECT_EQ(Body(turned).velocity(), Vec2(0, 0));
}

TEST_F(RigidBodyTest, ABodyThatIsNotSimulatedStaysWhereItIsAndIsNotSeen) {
    Node& ball = Ball({0, 3});
    Body(ball).SetSimulated(false);
    Run(1);
    // Compared exactly, because the body must not move at all.
    EXPECT_EQ(ball.position().y, 3);
    // The ray passes straight through the ball's centre, so only its being left out of the
    // simulation can explain a miss.
    EXPECT_FALSE(physics.Raycast({-5, 3}, {1, 0}, 10));

    Body(ball).SetSimulated(true);
    Run(0.5f);
    EXPECT_LT(ball.position().y, 3);
}

}  // namespace
}  // namespace engine
