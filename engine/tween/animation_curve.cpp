/*
 * Builds curves from keys and reads their value at a time. The constructors and AddKey keep the
 * keys sorted by time, and Evaluate depends on that order: it searches for the two keys around the
 * time and hands them to Segment. Segment treats the pair as a step, a plain cubic or a weighted
 * Bezier, and has to solve for the parameter in the weighted case only.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool HasWeight(WeightedMode mode, WeightedMode side) { return (static_cast<int>(mode) & static_cast<int>(side)) != 0; }

// The cubic Bezier coordinate at parameter u for control values p0..p3.
float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

float Segment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // One infinite tangent is enough to hold the left value. The jump comes at b's own time, when
    // Evaluate takes b as the left key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a step
    const bool weighted = HasWeight(a.weightedMode, WeightedMode::Out) || HasWeight(b.weightedMode, WeightedMode::In);
    const float t = (time - a.time) / dt;
    if (!weighted) {
        // Hermite with slopes scaled to the segment.
        const float m0 = a.outTangent * dt, m1 = b.inTangent * dt;
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * m1;
    }
    // Weighted: a Bezier whose inner control points lie along the tangents, as far as the weights say. Its time is
    // no longer linear in the parameter, so the parameter for `time` is found first.
    const float wOut = HasWeight(a.weightedMode, WeightedMode::Out) ? a.outWeight : 1.0f / 3;
    // With both weights at a third the control times are 1/3 and 2/3, time is linear in u, and the
    // result is the Hermite one.
    const float wIn = HasWeight(b.weightedMode, WeightedMode::In) ? b.inWeight : 1.0f / 3;
    const float x1 = wOut, x2 = 1 - wIn;  // control times in the segment's unit
    const float y0 = a.value, y1 = a.value + wOut * dt * a.outTangent;
    const float y2 = b.value - wIn * dt * b.inTangent, y3 = b.value;
    float lo = 0, hi = 1, u = t;
    for (int i = 0; i < 8; ++i) {  // Newton steps, falling back on bisection when they leave the bracket
        const float x = Bezier(0, x1, x2, 1, u) - t;
        if (std::abs(x) < 1e-6f) break;
        if (x > 0)
            hi = u;
        else
            lo = u;
        const float v = 1 - u;
        const float slope = 3 * v * v * x1 + 6 * v * u * (x2 - x1) + 3 * u * u * (1 - x2);
        // A flat spot would divide by almost zero: with both weights 1 the slope at u = 0.5 is 0.
        // The middle of the bracket is taken there instead.
        float next = slope > 1e-6f ? u - x / slope : (lo + hi) / 2;
        if (next <= lo || next >= hi) next = (lo + hi) / 2;
        u = next;
    }
    // Takes over where eight Newton steps were not enough, halving the bracket they left;
    // otherwise it stops at its first test.
    for (int i = 0; i < 24; ++i) {
        const float x = Bezier(0, x1, x2, 1, u) - t;
        if (std::abs(x) < 1e-6f) break;
        if (x > 0)
            hi = u;
        else
            lo = u;
        u = (lo + hi) / 2;
    }
    return Bezier(y0, y1, y2, y3, u);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys at the same time keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    if (startTime == endTime) return AnimationCurve{Keyframe{startTime, startValue}};
    // Linear(0, 0, 2, 10) gets slope 5 on both inner sides, which cancels the cubic terms: at time
    // 0.5 the value is 2.5.
    const float slope = (endValue - startValue) / (endTime - startTime);
    return AnimationCurve{Keyframe{startTime, startValue, 0, slope}, Keyframe{endTime, endValue, slope, 0}};
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return AnimationCurve{Keyframe{startTime, value}, Keyframe{endTime, value}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    // The two end tests above leave a key on either side of time, so next is neither the first key
    // nor the end.
    return Segment(*(next - 1), *next, time);
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
    const auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    const auto inserted = keys_.insert(at, key);
    return static_cast<std::size_t>(inserted - keys_.begin());
}

}  // namespace engine
