/*
 * Flies ability elements along different trajectories and checks where they are after steps of a
 * chosen length. Element builds an entity with a position, a speed, a view and a path, the test
 * gives it a target point, and Step sets the frame time and runs the movement systems once.
 * Arrival rules and the choice of target are also asked for directly, without a step.
 */
#include "game/abilities/trajectories/trajectories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/abilities/trajectories/ability_trajectory_systems.h"
#include "game/core/views/view.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/position_provider.h"
#include "tests/game/support/node_view.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using engine::Vec3;

// Reports a position that is independent of its root node, so a test can tell that a target came
// from the body. The root is borrowed and must outlive it.
class FixedBody final : public IPositionProvider {
public:
    FixedBody(engine::Node& root, Vec3 position) : root_(root), position_(position) {}
    engine::Node& GetRoot() const override { return root_; }
    Vec3 GetPosition() const override { return position_; }

private:
    engine::Node& root_;
    Vec3 position_;
};

// In degrees, where a nose turned from up to the right reads -90.
float AngleAboutZ(const engine::Node& node) { return glm::degrees(glm::eulerAngles(node.rotation()).z); }

class TrajectoriesTest : public ::testing::Test {
protected:
    // The road is at rest with its origin at x 100, so relative {3, 0, 0} is world {103, 0, 0}.
    // The offset makes a mix-up of the two kinds of position show.
    TrajectoriesTest() { contexts_.motion->SetCarsMotionWorld(0.0f).AddPosition({100, 0, 0}); }

    // An element at `position` with a view, flying at `speed` along `trajectory`.
    AbilityEntity& Element(Vec3 position, float speed, std::shared_ptr<ITrajectory> trajectory) {
        engine::Node& node = world_.CreateNode("element");
        node.SetPosition(position);
        // The entity gets just a handle to the view, so views_ owns it. The newest element's view
        // is views_.back(), through which the tests read its heading.
        views_.push_back(std::make_unique<testsupport::NodeView>(node));
        AbilityEntity& element = contexts_.ability->CreateEntity();
        element.AddPosition(position);
        element.AddSpeed(speed);
        element.AddView(engine::Handle<IView>(views_.back().get()));
        element.AddAbilityTrajectory(std::move(trajectory));
        return element;
    }

    void Step(float dt) {
        time_.delta = dt;
        systems_.Execute();
        systems_.Cleanup();
    }

    engine::World world_;
    Contexts contexts_;
    CarsMotionService motion_{contexts_};
    testsupport::StepTime time_;
    AbilityTrajectorySystems systems_{contexts_, time_};
    std::vector<std::unique_ptr<testsupport::NodeView>> views_;
};

TEST_F(TrajectoriesTest, EachPathArrivesByItsOwnMeasure) {
    struct Case {
        const char* what;
        std::shared_ptr<ITrajectory> trajectory;
        Vec3 from, point;
        bool arrived;
    };
    MotionContext& motion = *contexts_.motion;
    // 0.7 squared is 0.49, inside the linear path's 0.5, while 0.71 squared is 0.5041 and outside.
    // The horizontal path ignores a height difference of 40, and the rocket refuses even a gap of
    // 0.001.
    const Case cases[] = {
        {"linear within sqrt(0.5)", std::make_shared<LinearTrajectory>(motion, false), {0, 0, 0}, {0.7f, 0, 0}, true},
        {"linear just beyond it", std::make_shared<LinearTrajectory>(motion, false), {0, 0, 0}, {0.71f, 0, 0}, false},
        {"horizontal counts x only",
         std::make_shared<HorizontalMoveTrajectory>(motion, false),
         {0, 0, 0},
         {0.05f, 40, 0},
         true},
        {"horizontal beyond 0.1",
         std::make_shared<HorizontalMoveTrajectory>(motion, false),
         {0, 0, 0},
         {0.2f, 0, 0},
         false},
        {"rocket only on the point",
         std::make_shared<RocketTrajectory>(motion, 1, 1),
         {0, 0, 0},
         {0.001f, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        AbilityEntity& element = contexts_.ability->CreateEntity();
        element.AddPosition(c.from);
        EXPECT_EQ(c.trajectory->IsArrivedOnPoint(element, c.point), c.arrived) << c.what;
    }
}

TEST_F(TrajectoriesTest, ALobRisesToItsPeakTouchingNothingThenFallsOntoItsPoint) {
    const Vec3 start{0, 1, 0};
    // Linear easing keeps the heights easy to follow: 0.25 s is half of the climb from 1 to the
    // peak at 5, so y is 3; at 0.5 s it is 5, and at 1 s it has fallen to 0.
    auto lob = std::make_shared<ProjectileTrajectory>(4.0f, start, engine::Ease::Linear, motion_);
    // The point lies 10 ahead on the road (the world origin is at x 100) and is reached in one second at 10 per s.
    AbilityEntity& grenade = Element(motion_.GetWorldPositionFromRelativePosition(start), 10, lob);
    grenade.AddPointTarget(motion_.GetWorldPositionFromRelativePosition({10, 0, 0}));

    Step(0.25f);
    EXPECT_TRUE(grenade.isCollisionDisabled());
    EXPECT_NEAR(grenade.position().value.y, 1 + 4 * 0.5f, 1e-4f);
    Step(0.25f);
    EXPECT_FALSE(grenade.isCollisionDisabled()) << "from half way on it may hit";
    EXPECT_NEAR(grenade.position().value.y, 5, 1e-4f);
    EXPECT_FALSE(grenade.isArrivedOnTrajectoryPoint());
    Step(0.5f);
    EXPECT_NEAR(lob->progress(), 1, 1e-6f);
    EXPECT_TRUE(grenade.isArrivedOnTrajectoryPoint());
    EXPECT_NEAR(grenade.position().value.x, 110, 1e-4f);
    EXPECT_NEAR(grenade.position().value.y, 0, 1e-4f);
    Step(0.5f);
    EXPECT_EQ(lob->progress(), 1) << "progress never leaves [0, 1]";
}

TEST_F(TrajectoriesTest, ALobOntoThePointItLeftFromArrivesAtOnce) {
    const Vec3 start{3, 2, 0};
    AbilityEntity& grenade =
        Element(motion_.GetWorldPositionFromRelativePosition(start), 0,
                std::make_shared<ProjectileTrajectory>(4.0f, start, engine::Ease::OutCubic, motion_));
    // There is neither distance to cover nor speed, so progress can't come from dividing one by
    // the other. The lob must land in the first step, dropping from height 2 to the road.
    grenade.AddPointTarget(motion_.GetWorldPositionFromRelativePosition({3, 0, 0}));
    Step(0.1f);
    EXPECT_TRUE(grenade.isArrivedOnTrajectoryPoint());
    EXPECT_FALSE(std::isnan(grenade.position().value.y));
    EXPECT_EQ(grenade.position().value, Vec3(103, 0, 0));
}

TEST_F(TrajectoriesTest, ARocketFliesAlongItsNoseAndTurnsOntoItsTargetOverItsTurnTime) {
    // The target straight to the right: the rocket, nose up, must turn -90 degrees.
    AbilityEntity& rocket = Element({0, 0, 0}, 10, std::make_shared<RocketTrajectory>(*contexts_.motion, 0.5f, 1.0f));
    rocket.AddPointTarget({50, 0, 0});
    const engine::Node& node = views_.back()->transform();

    Step(0.1f);
    EXPECT_NEAR(AngleAboutZ(node), 0, 1e-3f) << "the first frame keeps the heading";
    // In the first 0.1 s of a one-second ramp the speed is 10 x 0.1 = 1, so the rocket climbs 1 x
    // 0.1 = 0.1.
    EXPECT_NEAR(rocket.position().value.y, 10 * 0.1f / 1.0f * 0.1f, 1e-5f) << "and flies at speed x dt / accelerate";
    // Five more steps take the flight to 0.6 s, past the turn time of 0.5. The rocket has climbed
    // a little by then, so its heading lies slightly beyond -90 and the check allows 2 degrees.
    for (int i = 0; i < 5; ++i) Step(0.1f);
    EXPECT_NEAR(AngleAboutZ(node), -90, 2) << "it has turned onto the target, a little below it by now";
    const float x = rocket.position().value.x;
    Step(0.1f);
    EXPECT_GT(rocket.position().value.x, x);
}

TEST_F(TrajectoriesTest, AVerticalDropArrivesOnCrossingItsHeightAndThenFollowsItsHeightOnly) {
    AbilityEntity& rocket = Element({5, 10, 0}, 30, std::make_shared<VerticalMoveTrajectory>(*contexts_.motion, true));
    rocket.AddPointTarget({8, 1, 0});
    // 30 x 0.1 brings the height from 10 to 7, and x jumps from 5 to the point's 8 in the same
    // step.
    Step(0.1f);
    EXPECT_EQ(rocket.position().value, Vec3(8, 7, 0));
    EXPECT_FALSE(rocket.isArrivedOnTrajectoryPoint());
    // The 15 units of this step would carry it past the point at height 1, which counts as
    // arrival.
    Step(0.5f);
    EXPECT_TRUE(rocket.isArrivedOnTrajectoryPoint());
    rocket.ReplacePointTarget({20, -3, 0});
    Step(0.1f);
    EXPECT_EQ(rocket.position().value, Vec3(8, -3, 0));
    EXPECT_NEAR(AngleAboutZ(views_.back()->transform()), 0, 1e-4f);
}

TEST_F(TrajectoriesTest, AStrikeRocketReachesItsRoadPointAndStaysOnItAsTheRoadScrolls) {
    const Vec3 aim{4, 0, 0};
    AbilityEntity& rocket =
        Element(motion_.GetWorldPositionFromRelativePosition({4, 10, 0}), 50,
                std::make_shared<TargetRelativePositionMoveTrajectory>(*contexts_.motion, aim, motion_));
    Step(0.1f);
    EXPECT_EQ(rocket.position().value, Vec3(104, 5, 0));
    // Ten units of travel are more than the 5 left, so it arrives.
    Step(0.2f);
    EXPECT_TRUE(rocket.isArrivedOnTrajectoryPoint());
    // The road scrolls 30 in this step, and the rocket with it.
    MotionEntity& world = *contexts_.motion->carsMotionWorldEntity();
    // The test moves the road by hand, so the speed and the new position must agree: 300 x 0.1 =
    // 30, from 100 to 130.
    world.ReplaceCarsMotionWorld(300);
    world.ReplacePosition({130, 0, 0});
    Step(0.1f);
    EXPECT_EQ(rocket.position().value, Vec3(134, 0, 0));
}

TEST_F(TrajectoriesTest, TheMoveHonoursTimeScaleTargetsAndArrivalMarks) {
    MotionContext& motion = *contexts_.motion;
    AbilityEntity& frozen = Element({0, 0, 0}, 10, std::make_shared<LinearTrajectory>(motion, false));
    frozen.AddPointTarget({100, 0, 0});
    frozen.AddTimeScale(0);
    AbilityEntity& slowed = Element({0, 0, 0}, 10, std::make_shared<LinearTrajectory>(motion, false));
    slowed.AddPointTarget({100, 0, 0});
    slowed.AddTimeScale(0.5f);
    // Distance is speed x time x scale: 10 x 1 x 0 = 0 for the frozen one and 10 x 1 x 0.5 = 5 for
    // the slowed one.
    Step(1);
    EXPECT_EQ(frozen.position().value, Vec3(0, 0, 0));
    EXPECT_EQ(slowed.position().value, Vec3(5, 0, 0));

    // A point wins over a car, and a car without a body falls through to the chased ability.
    AbilityEntity& chased = contexts_.ability->CreateEntity();
    chased.AddPosition({7, 7, 7});
    engine::Node& bodyRoot = world_.CreateNode("body");
    FixedBody body(bodyRoot, {1, 2, 3});
    CarEntity& withBody = contexts_.car->CreateEntity();
    withBody.AddBodyPosition(engine::Handle<IPositionProvider>(&body));
    CarEntity& bodiless = contexts_.car->CreateEntity();
    AbilityEntity& aiming = contexts_.ability->CreateEntity();
    aiming.AddTarget(withBody);
    EXPECT_EQ(AbilityTrajectoryMoveSystem::GetTargetPosition(aiming), Vec3(1, 2, 3));
    aiming.AddPointTarget({9, 9, 9});
    EXPECT_EQ(AbilityTrajectoryMoveSystem::GetTargetPosition(aiming), Vec3(9, 9, 9));
    aiming.RemovePointTarget();
    aiming.ReplaceTarget(bodiless);
    aiming.AddAbilityTarget(chased);
    EXPECT_EQ(AbilityTrajectoryMoveSystem::GetTargetPosition(aiming), Vec3(7, 7, 7));

    // Arrival stays until a new path starts, or for one frame with the remove-on-arrived mark.
    AbilityEntity& bolt = Element({0, 0, 0}, 100, std::make_shared<LinearTrajectory>(motion, false));
    bolt.AddPointTarget({1, 0, 0});
    // The step covers up to 10 units and the point is 1 away, so the bolt arrives at once.
    Step(0.1f);
    EXPECT_TRUE(bolt.isArrivedOnTrajectoryPoint());
    bolt.ReplacePointTarget({50, 0, 0});
    Step(0.1f);
    EXPECT_TRUE(bolt.isArrivedOnTrajectoryPoint()) << "arrival is not tested again";
    bolt.ReplaceAbilityTrajectory(std::make_shared<LinearTrajectory>(motion, false));
    // The point at 50 is still several steps off, so the cleared mark isn't set again within this
    // step.
    Step(0.1f);
    EXPECT_FALSE(bolt.isArrivedOnTrajectoryPoint()) << "the new path cleared it";
    bolt.isAbilityTrajectoryRemoveOnArrived(true);
    // A point where the bolt already is makes it arrive in the next step, and by the end of that
    // step both marks are gone.
    bolt.ReplacePointTarget(bolt.position().value);
    Step(0.1f);
    EXPECT_FALSE(bolt.isArrivedOnTrajectoryPoint());
    EXPECT_FALSE(bolt.isAbilityTrajectoryRemoveOnArrived());
}

}  // namespace
}  // namespace game
