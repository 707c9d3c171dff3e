#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// Which of a key's two tangents use their weight; an unweighted side bends as a plain Hermite curve does.
enum class WeightedMode : std::int16_t { None = 0, In = 1, Out = 2, Both = 3 };

// One key of a curve: where it is (time, value), how the curve leaves and enters it (tangents, as slopes), and how far
// each tangent reaches (weights, as a share of the time to the neighbouring key; a third is the plain curve).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 1.0f / 3;
    float outWeight = 1.0f / 3;
    WeightedMode weightedMode = WeightedMode::None;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A designer-drawn curve of one value over time: speed effects, damping, time-scale curves and flag spacing read it,
// and a tween can follow it as its ease. Between two keys it is a cubic through both, shaped by their tangents and
// weights; an infinite tangent makes a step. Before the first key and after the last it holds their values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (startTime, startValue) to (endTime, endValue), and the constant curve.
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float startTime, float endTime, float value);

    float Evaluate(float time) const;
    // The time of the last key: 0 for an empty curve.
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }

    std::span<const Keyframe> keys() const { return keys_; }
    // Adds a key in time order (after any key at the same time); returns its index.
    std::size_t AddKey(Keyframe key);
    void Clear() { keys_.clear(); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
