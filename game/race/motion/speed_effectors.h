#pragma once

#include <utility>

#include "engine/tween/animation_curve.h"
#include "game/types/speed_effector.h"

namespace game {

// A steady change of speed for a number of seconds: a nitro's push or a sticky patch's drag.
class ConstantSpeedEffector final : public ISpeedEffector {
public:
    ConstantSpeedEffector(float deltaSpeed, float timeRemaining)
        : deltaSpeed_(deltaSpeed), timeRemaining_(timeRemaining) {}

    bool UpdateEffect(float& speedAccumulator, float deltaTime) override;

private:
    float deltaSpeed_;
    float timeRemaining_;
};

// A speed drawn by the designer over seconds, lasting until the curve's last key.
class CurveSpeedEffector final : public ISpeedEffector {
public:
    explicit CurveSpeedEffector(engine::AnimationCurve speedCurve);

    bool UpdateEffect(float& speedAccumulator, float deltaTime) override;

private:
    engine::AnimationCurve speedCurve_;
    float curveTime_;
    float curveElapsed_ = 0;
};

// A curve drawn over 0..1 that an ability stretches to its own duration and scales to its own strength.
class NormalizedCurveSpeedEffector final : public ISpeedEffector {
public:
    NormalizedCurveSpeedEffector(engine::AnimationCurve normalizedSpeedCurve, float curveSpeed, float curveTime)
        : normalizedSpeedCurve_(std::move(normalizedSpeedCurve)), curveSpeed_(curveSpeed), curveTime_(curveTime) {}

    bool UpdateEffect(float& speedAccumulator, float deltaTime) override;

private:
    engine::AnimationCurve normalizedSpeedCurve_;
    float curveSpeed_;
    float curveTime_;
    float curveElapsed_ = 0;
};

}  // namespace game
