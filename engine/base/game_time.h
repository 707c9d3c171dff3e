#pragma once

#include <cstdint>

namespace engine {

// The time facts of the frame being run, filled in by the frame loop and read by everything that moves: the frame's
// delta and the total since start, both scaled by the global time scale and unscaled, the fixed step, and the frame
// count. A frame's raw delta is clamped, so that a stall (a debugger, a slow disk) does not fling the game forward.
struct GameTime {
    static constexpr float kFixedDelta = 1.0f / 60.0f;
    static constexpr float kMaxDelta = 0.1f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    float deltaTime = 0;          // scaled by timeScale
    float unscaledDeltaTime = 0;  // clamped, not scaled
    double time = 0;              // sum of scaled deltas
    double unscaledTime = 0;      // sum of unscaled deltas
    float fixedDeltaTime = kFixedDelta;
    double fixedTime = 0;  // sum of fixed steps taken
    std::int64_t frameCount = 0;
    float timeScale = 1;
    // True while the frame's fixed steps run, so that what runs in them can read the step's length as its delta.
    bool inFixedStep = false;

    // Starts a frame whose raw (measured) length is rawDelta seconds.
    void BeginFrame(double rawDelta);
    // How many fixed steps this frame owes: the scaled time gathered since the last step, in whole steps, never more
    // than kMaxFixedStepsPerFrame (the excess is dropped, so that a slow machine does not spiral). Each counted step
    // advances fixedTime.
    int TakeFixedSteps();

private:
    double fixedAccumulator_ = 0;
};

}  // namespace engine
