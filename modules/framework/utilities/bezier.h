#pragma once

#include <vector>

#include "engine/math/math.h"

namespace modules::general {

// Points and sampled paths of straight, quadratic and cubic Bézier curves, for flight paths and effects. A sampled
// curve of n points holds the curve at t = (i + 1) / n: the start point is left out and the last point is the end.
class Bezier {
public:
    static engine::Vec3 GetLinearPoint(engine::Vec3 start, engine::Vec3 end, float t);
    static engine::Vec3 GetQuadraticPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot, float t);
    static engine::Vec3 GetCubicPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot1, engine::Vec3 pivot2,
                                      float t);

    // A negative count throws std::out_of_range.
    static std::vector<engine::Vec3> GetLinearCurve(engine::Vec3 start, engine::Vec3 end, int pointsCount);
    static std::vector<engine::Vec3> GetQuadraticCurve(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot,
                                                       int pointsCount);
    // A curve bent sideways in the x-y plane: its pivot is the chord's midpoint pushed perpendicular to it by half the
    // chord's length times the curviness (to the left of the way from end to start when positive).
    static std::vector<engine::Vec3> GetQuadraticCurve(engine::Vec3 start, engine::Vec3 end, float curviness,
                                                       int pointsCount);
    // The quadratic curve when the two pivots coincide.
    static std::vector<engine::Vec3> GetCubicCurve(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot1,
                                                   engine::Vec3 pivot2, int points);
};

// Real roots of a·x³ + b·x² + c·x + d = 0 in closed form: three, or one (two when the cubic has a double root).
class CubicFunction {
public:
    static std::vector<float> Solutions(float a, float b, float c, float d);
};

// The four roots of x⁴ + b·x³ + c·x² + d·x + e = 0 (the first argument is not used); roots that are not real are NaN.
class QuadraticFunction {
public:
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};

}  // namespace modules::general
