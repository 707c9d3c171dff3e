/*
 * Samples keyed curves at chosen times and compares the result with arithmetic done by hand or
 * with a second curve. The cases go from holding the end values, through Hermite segments and
 * infinite tangents, to weighted tangents evaluated as a Bezier, and end with key ordering. Each
 * test builds its own curves, so nothing is shared between them.
 */
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, HoldsItsEndValuesOutsideItsKeysAndIsAsLongAsItsLastKey) {
    // A curve without keys is legal: it evaluates to 0 and has length 0.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_EQ(AnimationCurve().length(), 0);
    const AnimationCurve single{Keyframe{2, 5}};
    EXPECT_EQ(single.Evaluate(-10), 5);
    EXPECT_EQ(single.Evaluate(10), 5);

    // The arguments are start time, start value, end time and end value, so the slope is (3 - 1) /
    // 2 = 1 and 0.5 s gives 1.5.
    const auto line = AnimationCurve::Linear(0, 1, 2, 3);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(5), 3);
    EXPECT_FLOAT_EQ(line.length(), 2);
}

TEST(AnimationCurve, FollowsHermiteTangentsBetweenKeys) {
    // Flat at both ends: the smooth step 3t² - 2t³.
    const AnimationCurve smooth{Keyframe{0, 0}, Keyframe{1, 1}};
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);

    // Tangents are slopes in value per second: over a 2 s segment they scale by 2.
    const AnimationCurve steep{Keyframe{0, 0, 0, 1}, Keyframe{2, 0, -1, 0}};
    // Both keys have value 0, so only the tangents count: 0.125 * 1 * 2 + -0.125 * -1 * 2 = 0.5.
    const float t = 0.5f, dt = 2;
    EXPECT_FLOAT_EQ(steep.Evaluate(1), (t * t * t - 2 * t * t + t) * 1 * dt + (t * t * t - t * t) * -1 * dt);

    const AnimationCurve step{Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 4}};
    EXPECT_EQ(step.Evaluate(0.99f), 1) << "an infinite tangent holds the value until the next key";
    EXPECT_EQ(step.Evaluate(1), 4);
}

TEST(AnimationCurve, WeightsStretchTheTangents) {
    // Weights of a third space the Bezier's control points evenly in time, which makes it the same
    // cubic as the unweighted curve.
    const Keyframe start{0, 0, 0, 2, 1.0f / 3, 1.0f / 3, WeightedMode::Both};
    const Keyframe end{1, 1, 2, 0, 1.0f / 3, 1.0f / 3, WeightedMode::Both};
    const AnimationCurve plain{Keyframe{0, 0, 0, 2}, Keyframe{1, 1, 2, 0}};
    const AnimationCurve thirds{start, end};
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
        EXPECT_NEAR(thirds.Evaluate(t), plain.Evaluate(t), 1e-4) << "a third is the plain curve, at " << t;
    }

    Keyframe far = start;
    far.outWeight = 0.9f;
    const AnimationCurve stretched{far, end};
    EXPECT_GT(stretched.Evaluate(0.5f), plain.Evaluate(0.5f)) << "a longer out tangent carries the rise further";
    Keyframe unweighted = far;
    unweighted.weightedMode = WeightedMode::In;  // the out weight is not used
    EXPECT_NEAR(AnimationCurve({unweighted, end}).Evaluate(0.5f), plain.Evaluate(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(stretched.Evaluate(1), 1);

    // Halfway along the Bezier that the weights make, worked out by hand: over 2 s from (0, 0) to (2, 1), out
    // tangent 1 reaching 0.6 of the way, in tangent 0 reaching 0.2.
    const AnimationCurve weighted{Keyframe{0, 0, 0, 1, 0, 0.6f, WeightedMode::Out},
                                  Keyframe{2, 1, 0, 0, 0.2f, 0, WeightedMode::In}};
    // The x values are fractions of the segment, the in weight counting back from its end: 1 - 0.2
    // = 0.8. At the halfway parameter each inner control point weighs 0.375 and the end point
    // 0.125, which gives time 1.3 and value 0.95.
    const float x1 = 0.6f, x2 = 0.8f, y1 = 0.6f * 2 * 1, y2 = 1;
    const float timeAtHalf = 2 * (0.375f * (x1 + x2) + 0.125f);
    const float valueAtHalf = 0.375f * (y1 + y2) + 0.125f;
    EXPECT_NEAR(weighted.Evaluate(timeAtHalf), valueAtHalf, 1e-4);
}

TEST(AnimationCurve, KeepsKeysInTimeOrder) {
    AnimationCurve curve{Keyframe{1, 10}, Keyframe{0, 0}};
    EXPECT_EQ(curve.keys()[0].time, 0);
    // AddKey returns the index where the key landed: 0.5 goes between 0 and 1, and 2 goes last.
    EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 5}), 1u);
    EXPECT_EQ(curve.AddKey(Keyframe{2, 7}), 3u);
    EXPECT_FLOAT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5);
}

}  // namespace
}  // namespace engine
