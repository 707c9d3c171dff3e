/*
 * Hangs balls on joints held by a static body and compares where they settle with the length or
 * stretch the joint should allow. Hook() puts the joint on a body at the origin and connects the
 * ball, so a ball's y is minus its distance below the hook. Sag() supplies the extra stretch of
 * soft springs. The other cases cover changes while running, joints on child nodes, ropes against
 * rods, and bodies that are enabled late or disabled early.
 */
#include "engine/physics/joint.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

class JointTest : public testing::PhysicsTest {
protected:
    // A fixed body at the origin that holds the joint.
    template <class J>
    J& Hook(Node& connected) {
        Node& node = world.CreateNode("hook");
        node.AddScript<RigidBody>().SetKind(BodyKind::Static);
        auto& joint = node.AddScript<J>();
        joint.SetConnectedBody(Handle<RigidBody>(&Body(connected)));
        return joint;
    }

    // How far a spring of this frequency stretches under the weight of what hangs on it.
    static float Sag(float frequency) {
        // At rest the pull per unit of mass, omega² times the stretch, equals gravity, so the mass
        // cancels out. For 2 Hz omega is about 12.57 and the stretch about 0.062.
        const float omega = 2 * std::numbers::pi_v<float> * frequency;
        return 9.81f / (omega * omega);
    }
};

TEST_F(JointTest, AWheelHangsOnItsSuspensionAsFarAsItsFrequencySays) {
    struct Case {
        float frequency;
        float changedTo;  // set once the joint exists; 0 keeps it
    };
    for (const Case c : {Case{2, 0}, Case{4, 0}, Case{1, 3}}) {
        Node& wheel = Ball({0, 0});
        auto& suspension = Hook<WheelJoint>(wheel);
        suspension.SetFrequency(c.frequency);
        // A ratio of 1 is critical damping: the wheel settles without swinging, well within the
        // four seconds below.
        suspension.SetDampingRatio(1);
        // One step with the first frequency, so that the later change meets a joint already in
        // use.
        Run(1.0f / 60);
        if (c.changedTo > 0) suspension.SetFrequency(c.changedTo);
        Run(4);
        const float frequency = c.changedTo > 0 ? c.changedTo : c.frequency;
        EXPECT_NEAR(wheel.position().y, -Sag(frequency), 2e-3f) << frequency;
        EXPECT_NEAR(wheel.position().x, 0, 1e-4f) << "it slides along the axle only";
        // The next case puts its ball and hook at the same place, so both of these go first,
        // followed by a step.
        wheel.Destroy();
        suspension.node().Destroy();
        Run(1.0f / 60);
    }
}

TEST_F(JointTest, ASpringFollowsItsDistanceFromStepToStep) {
    Node& ball = Ball({0, -2});
    auto& spring = Hook<SpringJoint>(ball);
    // Frequency 0 makes the spring rigid: the ball stays at its distance with no sag.
    spring.SetFrequency(0);
    spring.SetDistance(2);
    Run(2);
    EXPECT_NEAR(ball.position().y, -2, 0.01f);

    for (int step = 0; step < 60; ++step) {
        // The last pass has step 59 and sets 2 - 59/60, about 1.017, not 1. The final expectation
        // therefore adds 1/60 to the sag.
        spring.SetDistance(2 - step / 60.0f);
        Run(1.0f / 60);
    }
    EXPECT_NEAR(ball.position().y, -1, 0.02f);

    spring.SetFrequency(2);
    spring.SetDampingRatio(1);
    Run(4);
    EXPECT_NEAR(ball.position().y, -(1 + 1.0f / 60 + Sag(2)), 0.01f);
}

TEST_F(JointTest, AJointBelowABodyTiesThatBodySoThatOneBodyCanHoldTwoOfAKind) {
    Node& frame = world.CreateNode("frame");
    frame.AddScript<RigidBody>().SetKind(BodyKind::Static);
    Node& left = Ball({-1, -2});
    Node& right = Ball({1, -3});
    for (auto [ball, name] : {std::pair{&left, "leftMount"}, std::pair{&right, "rightMount"}}) {
        // This node has no body of its own, so the joint acts for the frame's body above it; two
        // nodes give one body two springs.
        auto& spring = world.CreateNode(name, &frame).AddScript<SpringJoint>();
        spring.SetFrequency(0);
        // Straight above the ball, with its depth as the distance: the left one gets anchor (-1,
        // 0) and distance 2, so neither has to move.
        spring.SetAnchor({ball->position().x, 0});
        spring.SetDistance(-ball->position().y);
        spring.SetConnectedBody(Handle<RigidBody>(&Body(*ball)));
    }
    Run(2);
    EXPECT_NEAR(left.position().y, -2, 0.01f);
    EXPECT_NEAR(right.position().y, -3, 0.01f);
    EXPECT_NEAR(left.position().x, -1, 0.01f);
}

TEST_F(JointTest, ARopeOnlyKeepsItsEndsFromGoingFurtherApart) {
    // Without gravity any movement comes from the joint itself, which tells a slack rope from a
    // rod.
    physics.SetGravity({0, 0});
    Node& onRope = Ball({0, -1});
    auto& rope = Hook<DistanceJoint>(onRope);
    rope.SetMaxDistanceOnly(true);
    rope.SetDistance(2);
    Node& onRod = Ball({5, -1});
    auto& rod = Hook<DistanceJoint>(onRod);
    // The hook's node is at the origin, so the anchor moves the rod's upper end to right above its
    // ball.
    rod.SetAnchor({5, 0});
    rod.SetDistance(2);
    Run(1);
    EXPECT_NEAR(onRope.position().y, -1, 1e-4f) << "a slack rope does not pull";
    EXPECT_NEAR(onRod.position().y, -2, 0.01f) << "a rod pushes out to its length";

    physics.SetGravity({0, -9.81f});
    Run(2);
    EXPECT_NEAR(onRope.position().y, -2, 0.02f);
    EXPECT_NEAR(onRod.position().y, -2, 0.02f);
}

TEST_F(JointTest, AJointWaitsForItsBodiesAndLetsGoWhenOneGoes) {
    Node& ball = Ball({0, -1});
    // Disabled before the joint is made, so the joint has to come into force when the body is
    // enabled. Otherwise the ball would drop well below -1 within the second.
    Body(ball).SetEnabled(false);
    auto& rod = Hook<DistanceJoint>(ball);
    rod.SetDistance(1);
    Body(ball).SetEnabled(true);
    Run(1);
    EXPECT_NEAR(ball.position().y, -1, 0.01f);

    // Now the holding side goes. Half a second of free fall covers about 1.2, taking the ball to
    // about -2.2, clearly past the limit of -1.5.
    rod.node().GetScript<RigidBody>()->SetEnabled(false);
    Run(0.5f);
    EXPECT_LT(ball.position().y, -1.5f);
}

}  // namespace
}  // namespace engine
