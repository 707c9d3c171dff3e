/*
 * Turns each frame's measured length into clamped and scaled deltas, running totals and whole
 * fixed steps. BeginFrame fills the accumulator that TakeFixedSteps then draws down, so it has to
 * run first.
 */
#include "engine/base/game_time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GameTime::BeginFrame(double rawDelta) {
    const float clamped = static_cast<float>(std::clamp(rawDelta, 0.0, static_cast<double>(kMaxDelta)));
    const float scale = std::max(timeScale, 0.0f);
    unscaledDeltaTime = clamped;
    deltaTime = clamped * scale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    fixedAccumulator_ += deltaTime;
    ++frameCount;
}

int GameTime::TakeFixedSteps() {
    // A small tolerance, so that sixty frames of 1/60 s make sixty steps despite rounding.
    constexpr double kTolerance = 1e-6;
    int steps = 0;
    while (fixedAccumulator_ + kTolerance >= fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime;
        fixedTime += fixedDeltaTime;
        ++steps;
    }
    // A 0.1 s frame on an empty accumulator owes six steps of 1/60 s: five are counted, the sixth
    // is dropped here, and a fraction of a step would be kept.
    if (fixedAccumulator_ + kTolerance >= fixedDeltaTime) {
        fixedAccumulator_ = std::fmod(fixedAccumulator_ + kTolerance, double(fixedDeltaTime)) - kTolerance;
    }
    fixedAccumulator_ = std::max(fixedAccumulator_, 0.0);
    return steps;
}

}  // namespace engine
