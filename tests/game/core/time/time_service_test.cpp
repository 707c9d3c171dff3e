/*
 * Drives the time service with a frame loop on a virtual clock and reads back its deltas, game
 * time, real time and device timestamp. The loop and clock reach the service through the static
 * UseEngine, not its constructor, so they have to be installed while it is in use. Time moves only
 * when a test steps the loop or moves the clock, so expected values follow from frame counts.
 */
#include "game/core/time/time_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/clock.h"
#include "engine/base/scoped_install.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "game/model/contexts.h"

namespace game {
namespace {

class EngineTimeServiceTest : public ::testing::Test {
protected:
    engine::World world_;
    // The fraction sits just below a whole second, so a timestamp that rounded instead of cutting
    // would read one second too high.
    engine::VirtualClock clock_{1'600'000'000.999};
    engine::FrameLoop loop_{world_, clock_};
    // Declared after the loop and clock it points to and before the service: members are destroyed
    // in reverse, so the service goes first and the loop and clock outlive the installation.
    engine::ScopedInstall<engine::FrameLoop*, const engine::Clock*> engineInstalled_{&EngineTimeService::UseEngine,
                                                                                     &loop_, &clock_};
    Contexts contexts_;
    EngineTimeService time_{contexts_};
};

TEST_F(EngineTimeServiceTest, DeltasReadZeroForTheRestOfTheFrameAfterAReset) {
    loop_.StepFrame();
    EXPECT_FLOAT_EQ(time_.DeltaTime(), 1.0f / 60.0f);
    time_.ResetDeltaTime();
    EXPECT_EQ(time_.DeltaTime(), 0.0f);
    EXPECT_EQ(time_.UnscaledDeltaTime(), 0.0f);
    EXPECT_EQ(time_.FixedDeltaTime(), 0.0f);
    loop_.StepFrame();
    EXPECT_FLOAT_EQ(time_.DeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time_.UnscaledDeltaTime(), 1.0f / 60.0f);
}

// The scale applies to the frame delta and to game time alike, while the unscaled delta keeps the
// full 1/60.
TEST_F(EngineTimeServiceTest, TimeScaleReachesTheFrameLoop) {
    time_.SetTimeScale(0.5f);
    loop_.StepFrame();
    EXPECT_FLOAT_EQ(time_.DeltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(time_.UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time_.GameTime(), 0.5f / 60.0f);
}

TEST_F(EngineTimeServiceTest, InsideAFixedStepTheDeltaIsTheStepWhateverTheFrame) {
    std::vector<float> stepDeltas;
    const engine::Connection connection = loop_.Add(
        engine::FramePhase::FixedStep, [&](const engine::GameTime&) { stepDeltas.push_back(time_.DeltaTime()); });
    // At 30 frames a second and double speed a frame covers 2/30 s of game time, which is four
    // steps of 1/60; two frames make the eight deltas expected below.
    loop_.SetTargetFrameRate(30);
    time_.SetTimeScale(2.0f);
    loop_.RunFrame();
    loop_.RunFrame();
    EXPECT_FLOAT_EQ(time_.DeltaTime(), 2.0f / 30.0f);  // the frame's own delta outside the steps
    ASSERT_EQ(stepDeltas.size(), 8u);
    for (const float delta : stepDeltas) EXPECT_FLOAT_EQ(delta, 1.0f / 60.0f);
}

// A pause stands game time whatever the scale: no fixed step runs and the scaled clock stays, while real time goes
// on. A scale set during the pause (the race's slow motion) is the one that runs on once the pause ends.
TEST_F(EngineTimeServiceTest, APauseStandsGameTimeAndResumesAtTheScaleLastSet) {
    int steps = 0;
    const engine::Connection connection =
        loop_.Add(engine::FramePhase::FixedStep, [&](const engine::GameTime&) { ++steps; });
    loop_.StepFrame();
    ASSERT_EQ(steps, 1);
    time_.SetPaused(true);
    // Set while paused on purpose: it must neither end the pause nor be lost when the pause ends.
    time_.SetTimeScale(0.5f);
    for (int frame = 0; frame < 30; ++frame) loop_.StepFrame();
    EXPECT_TRUE(time_.IsPaused());
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(time_.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time_.GameTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time_.UnscaledDeltaTime(), 1.0f / 60.0f);
    time_.SetPaused(false);
    for (int frame = 0; frame < 4; ++frame) loop_.StepFrame();
    EXPECT_EQ(steps, 3);  // four frames at half speed owe two steps
    EXPECT_FLOAT_EQ(time_.DeltaTime(), 0.5f / 60.0f);
}

TEST_F(EngineTimeServiceTest, TimestampIsTheDeviceClockCutToWholeSeconds) {
    EXPECT_EQ(time_.Timestamp(), 1'600'000'000);
    clock_.MoveDeviceClock(-3600);
    EXPECT_EQ(time_.Timestamp(), 1'599'996'400);
    EXPECT_EQ(time_.RealtimeSinceStartup(), 0.0f);  // moving the device clock is no real time
    clock_.Background(120);
    EXPECT_FLOAT_EQ(time_.RealtimeSinceStartup(), 120.0f);
}

// The smallest case of the cut: 0.999 s after the epoch is still second 0, not 1.
TEST(EngineTimeServiceEpoch, FirstSecondOfTheEpochIsZero) {
    engine::World world;
    engine::VirtualClock clock{0.999};
    engine::FrameLoop loop{world, clock};
    const engine::ScopedInstall engineInstalled(&EngineTimeService::UseEngine, &loop, &clock);
    Contexts contexts;
    EXPECT_EQ(EngineTimeService(contexts).Timestamp(), 0);
}

}  // namespace
}  // namespace game
