#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/math.h"

namespace engine {

// A critically damped spring from `current` towards `target`: it takes about `smoothTime` seconds to arrive, moves no
// faster than `maxSpeed` and never overshoots. `velocity` carries the spring's speed from one call to the next; a
// step of no time changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

// The same spring in the plane: the speed limit holds for the distance, not for each axis.
inline Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = std::sqrt(change.x * change.x + change.y * change.y);
    if (length > maxChange) change *= maxChange / length;
    const Vec2 goal = current - change;
    const Vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec2 result = goal + (change + temp) * decay;
    const Vec2 toTarget = target - current, past = result - target;
    if (toTarget.x * past.x + toTarget.y * past.y > 0) {
        result = target;
        velocity = {0, 0};
    }
    return result;
}

inline constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

}  // namespace engine
