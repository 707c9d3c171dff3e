#include "game/race/motion/motion_state_systems.h"

#include <gtest/gtest.h>

#include "game/race/motion/speed_effectors.h"
#include "tests/game/race/motion/motion_fixture.h"

namespace game {
namespace {

using testsupport::MotionTest;

TEST(SpeedEffectorTest, EachEffectAddsItsShareUntilItEnds) {
    const engine::AnimationCurve ramp = engine::AnimationCurve::Linear(0, 0, 2, 4);  // 2 m/s per second for 2 s
    struct Step {
        float dt;
        bool alive;
        float speed;
    };
    const auto run = [](ISpeedEffector& effector, std::initializer_list<Step> steps) {
        int i = 0;
        for (const Step& step : steps) {
            float speed = 0;
            EXPECT_EQ(effector.UpdateEffect(speed, step.dt), step.alive) << "step " << i;
            EXPECT_FLOAT_EQ(speed, step.speed) << "step " << i;
            ++i;
        }
    };
    // A constant push adds its delta only while time is left after the step; the step that reaches 0 adds nothing.
    ConstantSpeedEffector constant(5, 1);
    run(constant, {{0.5f, true, 5}, {0.25f, true, 5}, {0.25f, false, 0}});
    // A curve is first read one step in, and dies at its last key.
    CurveSpeedEffector curve(ramp);
    run(curve, {{0.5f, true, 1}, {1, true, 3}, {0.5f, false, 0}});
    // A normalised curve is stretched to its duration and scaled by its strength: 10 x curve(t / 4).
    NormalizedCurveSpeedEffector normalized(engine::AnimationCurve::Linear(0, 0, 1, 1), 10, 4);
    run(normalized, {{1, true, 2.5f}, {2, true, 7.5f}, {1, false, 0}});
    // An effect whose clock stands keeps its share without ageing.
    ConstantSpeedEffector frozen(3, 0.1f);
    run(frozen, {{0, true, 3}, {0, true, 3}});
}

class MotionStateTest : public MotionTest {
protected:
    MotionStateTest() {
        Step();  // lays out the row under the car
    }

    CarEntity& car_ = Car();
};

TEST_F(MotionStateTest, AMovingCarRunsAtTheSumOfItsEffectsAndGlidesIntoItsCellWhenTheLastEnds) {
    const float start = X(car_);
    motion_.ApplyDeltaSpeed(car_, 6, 0.05f, CardType::Rocket);  // three steps of 1/60 s
    motion_.ApplySpeedCurve(car_, engine::AnimationCurve::Constant(0, 0.02f, 3), CardType::Mine);  // one step
    EXPECT_FALSE(car_.hasMotionIdle());
    ASSERT_TRUE(car_.hasMotionMoving());
    Step();
    EXPECT_FLOAT_EQ(car_.motionMoving().speed, 9);
    EXPECT_FLOAT_EQ(X(car_), start + 9.0f / 60);
    Step();
    EXPECT_FLOAT_EQ(car_.motionMoving().speed, 6) << "the curve has ended";
    Step();
    // The last effect ends in this step: the car does not move, stops and glides to its cell's centre.
    EXPECT_FALSE(car_.hasMotionMoving());
    ASSERT_TRUE(car_.hasMotionSnappingPoint());
    EXPECT_FLOAT_EQ(X(car_), start + 15.0f / 60);
    EXPECT_EQ(car_.motionSnappingPoint().point.x, start);
    Step(60);
    EXPECT_TRUE(car_.hasMotionIdle());
    EXPECT_FLOAT_EQ(X(car_), start);
}

TEST_F(MotionStateTest, TimeScalesStopCarsAndEffectsApart) {
    const float start = X(car_);
    // A car whose clock stands neither moves nor walks, but its effects age on their own clock.
    car_.AddTimeScale(0);
    motion_.ApplyDeltaSpeed(car_, 6, 1.5f / 60, CardType::Rocket);
    Step(2);
    EXPECT_FLOAT_EQ(X(car_), start);
    EXPECT_FALSE(car_.hasMotionMoving()) << "the effect ran out on its own clock";
    // An effect whose clock stands keeps its car moving at its share.
    car_.RemoveTimeScale();
    Step(60);
    motion_.ApplyDeltaSpeed(car_, 6, 0.01f, CardType::Rocket);
    std::vector<engine::ecs::Ref<MotionEntity>> effectors;
    contexts_.motion->GetGroup(MotionMatcher::SpeedEffector()).GetEntities(effectors);
    ASSERT_EQ(effectors.size(), 1u);
    effectors.front()->AddTimeScale(0);
    Step(30);
    EXPECT_FLOAT_EQ(car_.motionMoving().speed, 6);
    EXPECT_NEAR(X(car_), start + 3, 1e-3f);
}

TEST_F(MotionStateTest, AGlidingCarThatWouldPassItsPointStopsOnIt) {
    car_.RemoveMotionIdle();
    car_.ReplaceRelativePosition({-15.1f, 0, 0});
    car_.AddMotionSnappingPoint({-15, 0}, 10);  // a step would carry it 0.17 m
    Step();
    EXPECT_EQ(car_.relativePosition().value, engine::Vec3(-15, 0, 0));
    EXPECT_FALSE(car_.hasMotionSnappingPoint());
    ASSERT_TRUE(car_.hasMotionIdle());
    EXPECT_EQ(car_.motionIdle().leftEdge.x, CellAt(0).leftEdge().value.x);
    // A point that differs in height alone is reached at once.
    car_.RemoveMotionIdle();
    car_.AddMotionSnappingPoint({-15, 3}, 10);
    Step();
    EXPECT_TRUE(car_.hasMotionIdle());
    EXPECT_EQ(car_.relativePosition().value, engine::Vec3(-15, 3, 0));
}

TEST_F(MotionStateTest, ACarPastAnEndOfTheRowIsHeldBackUntilItTurns) {
    CarEntity& pushed = Car();
    Step();
    // Far ahead, the row grows to its largest size under the car, reaching 40 m; car_ keeps its rear cell.
    motion_.ApplyDeltaSpeed(pushed, 0, 10, CardType::Rocket);
    pushed.ReplaceRelativePosition({1000, 0, 0});
    Step(3);
    ASSERT_EQ(Cells().size(), 6u);
    model_.Motion.edgeDampingCurve = engine::AnimationCurve::Constant(0, 1, 0);  // from now on held on the edge
    struct Case {
        float x;
        float speed;
        bool damped;
    };
    // A car going back toward the row is free; a standing one beyond the front counts as going forward.
    for (const Case& c : {Case{45, 0, true}, Case{45, 2, true}, Case{45, -2, false}, Case{45, 1, true}}) {
        motion_.RemoveAllSpeedEffectorsFromCar(pushed);
        if (pushed.hasMotionEdgeDamping()) pushed.RemoveMotionEdgeDamping();
        motion_.ApplyDeltaSpeed(pushed, c.speed, 10, CardType::Rocket);
        pushed.ReplaceRelativePosition({c.x, 0, 0});
        Step();
        EXPECT_EQ(pushed.hasMotionEdgeDamping(), c.damped) << c.x << " at " << c.speed;
        if (c.damped) {
            EXPECT_FLOAT_EQ(X(pushed), 40) << "held on the edge";
        }
    }
    // A new push the same way keeps it held; once the speed turns, it is free.
    motion_.ApplyDeltaSpeed(pushed, 2, 10, CardType::Mine);
    Step();
    EXPECT_TRUE(pushed.hasMotionEdgeDamping()) << "1 and 2: still forward";
    motion_.ApplyDeltaSpeed(pushed, -4, 10, CardType::Mine);
    Step();
    EXPECT_FALSE(pushed.hasMotionEdgeDamping());
}

TEST_F(MotionStateTest, CardsTakeOffOnlyTheirOwnEffects) {
    motion_.ApplyDeltaSpeed(car_, 1, 10, CardType::Rocket);
    motion_.ApplyNormalizedSpeedCurve(car_, engine::AnimationCurve::Constant(0, 1, 1), 2, 10, CardType::Mine);
    motion_.ApplySpeedCurve(car_, engine::AnimationCurve::Constant(0, 10, -0.5f));  // a slowdown of no card
    Step();
    EXPECT_FLOAT_EQ(car_.motionMoving().speed, 2.5f);
    motion_.RemoveSpeedEffectorsFromCar(car_, CardType::Mine);
    Step();
    EXPECT_FLOAT_EQ(car_.motionMoving().speed, 0.5f);
    motion_.RemoveAllSpeedEffectorsFromCar(car_);
    Step();
    EXPECT_FLOAT_EQ(car_.motionMoving().speed, -0.5f) << "the slowdown stays";
}

TEST_F(MotionStateTest, EffectsEndWithTheirCarLeavingOrDestroyed) {
    MotionSpeedEffectorsDisappearingDestroySystem leaving(contexts_);
    DestroyMotionEffectorsByHandlerSystem destroyed(contexts_);
    leaving.ActivateReactiveSystems();
    destroyed.ActivateReactiveSystems();
    CarEntity& other = Car();
    Step();
    motion_.ApplyDeltaSpeed(car_, 1, 10, CardType::Rocket);
    motion_.ApplyDeltaSpeed(other, 1, 10, CardType::Rocket);
    motion_.ApplySpeedCurve(other, engine::AnimationCurve::Constant(0, 10, -0.5f));
    const auto effectorsOf = [&](const CarEntity& car) {
        int count = 0;
        contexts_.motion
            ->GetGroup(MotionMatcher::AllOf({MotionMatcher::SpeedEffector()}).NoneOf({MotionMatcher::Destroyed()}))
            .ForEach([&](MotionEntity& e) { count += e.handler().value.get() == &car; });
        return count;
    };
    car_.isDisappearing(true);
    leaving.Execute();
    EXPECT_EQ(effectorsOf(car_), 0);
    other.isDestroyed(true);
    destroyed.Execute();
    EXPECT_EQ(effectorsOf(other), 0) << "those of no card too";
}

}  // namespace
}  // namespace game
