#pragma once

#include <cstdint>

namespace engine {

// The clock of one frame as the game sees it: how long the frame took in game time (scaled by the global time scale)
// and in real time, and how much of each has passed since the game began. Inside a fixed step, deltaTime is the step.
struct FrameTime {
    double deltaTime = 0;          // seconds of game time this frame (or this fixed step): clamped, then scaled
    double unscaledDeltaTime = 0;  // seconds of real time this frame, clamped but not scaled
    double time = 0;               // game seconds since the loop started
    double unscaledTime = 0;       // real seconds since the loop started
    double fixedDeltaTime = 1.0 / 60.0;
    double fixedTime = 0;          // game seconds covered by the fixed steps so far
    float timeScale = 1;
    std::int64_t frame = 0;        // frames run so far, this one included
    bool inFixedStep = false;
};

}  // namespace engine
