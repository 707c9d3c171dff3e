#include "game/core/time/countdown.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

struct Step {
    const char* name;
    float left;
    float delta;
    float scale;
    std::optional<float> after;
};

// A countdown runs at its own scale and is over exactly when nothing is left, never below.
TEST(CountdownTest, AFrameRunsItDownAtItsScaleAndItEndsAtZero) {
    for (const Step& step :
         {Step{"a frame of it", 1.0f, 0.25f, 1.0f, 0.75f}, Step{"at half speed", 1.0f, 0.5f, 0.5f, 0.75f},
          Step{"stopped", 1.0f, 0.5f, 0.0f, 1.0f}, Step{"to the end", 0.5f, 0.5f, 1.0f, std::nullopt},
          Step{"past the end", 0.1f, 0.5f, 2.0f, std::nullopt}, Step{"already over", 0.0f, 0.0f, 1.0f, std::nullopt}}) {
        EXPECT_EQ(CountDown(step.left, step.delta, step.scale), step.after) << step.name;
    }
}

}  // namespace
}  // namespace game
