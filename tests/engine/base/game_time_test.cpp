/*
 * Feeds real frame lengths to BeginFrame and checks what game code then reads: clamped and scaled
 * deltas, running totals and the fixed steps owed. TakeFixedSteps is called after BeginFrame,
 * which supplies the time it spends.
 */
#include "engine/base/game_time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GameTime, ScalesTheDeltaAndClampsAStall) {
    GameTime time;
    time.timeScale = 0.5f;
    time.BeginFrame(0.02);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(time.deltaTime, 0.01f);

    time.BeginFrame(3.0);  // a stall
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, GameTime::kMaxDelta);
    EXPECT_FLOAT_EQ(time.deltaTime, GameTime::kMaxDelta * 0.5f);
    // The totals add up clamped deltas: 0.02 + 0.1 = 0.12 unscaled, and half of that scaled.
    EXPECT_NEAR(time.unscaledTime, 0.12, 1e-6);
    EXPECT_NEAR(time.time, 0.06, 1e-6);
    EXPECT_EQ(time.frameCount, 2);
}

TEST(GameTime, FixedStepsFollowScaledTimeAndAreCappedPerFrame) {
    GameTime time;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        time.BeginFrame(1.0 / 60);
        steps += time.TakeFixedSteps();
    }
    EXPECT_EQ(steps, 60);

    time.timeScale = 0;
    time.BeginFrame(1.0 / 60);
    EXPECT_EQ(time.TakeFixedSteps(), 0);

    time.timeScale = 4;
    time.BeginFrame(0.1);  // 0.4 s of game time: 24 steps owed, five taken, the rest dropped
    EXPECT_EQ(time.TakeFixedSteps(), GameTime::kMaxFixedStepsPerFrame);
    time.timeScale = 1;
    time.BeginFrame(0);
    // A frame of zero length owes no steps, which shows that the 19 left over were not carried on.
    EXPECT_EQ(time.TakeFixedSteps(), 0);
}

}  // namespace
}  // namespace engine
