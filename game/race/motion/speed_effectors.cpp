/*
 * Adds timed speed changes to a running sum, one step at a time: UpdateEffect returns true after
 * adding its share, and false, adding nothing, once its time is up.
 */
#include "game/race/motion/speed_effectors.h"

#include <algorithm>
#include <utility>

namespace game {

// Time is taken off before the check, so the step that reaches zero adds nothing: 1 second in
// steps of 0.25 pushes three times.
bool ConstantSpeedEffector::UpdateEffect(float& speedAccumulator, float deltaTime) {
    timeRemaining_ -= deltaTime;
    if (timeRemaining_ <= 0) return false;
    speedAccumulator += deltaSpeed_;
    return true;
}

CurveSpeedEffector::CurveSpeedEffector(engine::AnimationCurve speedCurve)
    : speedCurve_(std::move(speedCurve)), curveTime_(speedCurve_.length()) {}

bool CurveSpeedEffector::UpdateEffect(float& speedAccumulator, float deltaTime) {
    curveElapsed_ += deltaTime;
    if (curveElapsed_ >= curveTime_) return false;
    speedAccumulator += speedCurve_.Evaluate(std::clamp(curveElapsed_, 0.0f, curveTime_));
    return true;
}

bool NormalizedCurveSpeedEffector::UpdateEffect(float& speedAccumulator, float deltaTime) {
    curveElapsed_ += deltaTime;
    if (curveElapsed_ >= curveTime_) return false;
    speedAccumulator += curveSpeed_ * normalizedSpeedCurve_.Evaluate(curveElapsed_ / curveTime_);
    return true;
}

}  // namespace game
