/*
 * Turns control points into lists of points along a curve and solves cubic and quartic equations
 * in closed form. The curve builders each choose a point formula and hand it to one sampler, which
 * sets the spacing of t and checks the count. Some inputs are passed on to a simpler curve first.
 * The quartic solver takes the first root the cubic solver returns, so the order of those results
 * matters.
 */
#include "modules/framework/utilities/bezier.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace modules::general {

namespace {

template <class Point>
std::vector<engine::Vec3> Sample(int count, const Point& point) {
    // Checked before reserve, where a negative count cast to size_t would become a huge request. A
    // count of 4 gives t = 0.25, 0.5, 0.75 and 1; a count of 0 gives an empty list.
    if (count < 0) throw std::out_of_range("The number of points of a curve cannot be negative.");
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(count));
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) points.push_back(point(step * static_cast<float>(i + 1)));
    return points;
}

}  // namespace

// t is not clamped, so values outside 0 to 1 continue along the line beyond its ends.
engine::Vec3 Bezier::GetLinearPoint(engine::Vec3 start, engine::Vec3 end, float t) { return start + (end - start) * t; }

// The three weights add up to 1; at t = 0.5 they are 0.25 for the start, 0.5 for the pivot and
// 0.25 for the end.
engine::Vec3 Bezier::GetQuadraticPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot, float t) {
    const float u = 1.0f - t;
    return start * (u * u) + pivot * (2.0f * u * t) + end * (t * t);
}

engine::Vec3 Bezier::GetCubicPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot1, engine::Vec3 pivot2,
                                   float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + pivot1 * (3.0f * u * u * t) + pivot2 * (3.0f * u * t * t) + end * (t * t * t);
}

std::vector<engine::Vec3> Bezier::GetLinearCurve(engine::Vec3 start, engine::Vec3 end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<engine::Vec3> Bezier::GetQuadraticCurve(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot,
                                                    int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<engine::Vec3> Bezier::GetQuadraticCurve(engine::Vec3 start, engine::Vec3 end, float curviness,
                                                    int pointsCount) {
    // No float magnitude lies between zero and denorm_min, so only a curviness of exactly zero
    // takes the straight path.
    if (std::fabs(curviness) < std::numeric_limits<float>::denorm_min()) return GetLinearCurve(start, end, pointsCount);
    const engine::Vec3 middle = start + (end - start) * 0.5f;
    const float lift = glm::length(start - end) * 0.5f * curviness;
    const float dx = middle.x - end.x;
    const float dy = middle.y - end.y;
    const float chord = std::sqrt(dx * dx + dy * dy);
    // The half chord (dx, dy) is turned by a right angle and scaled to the lift. From (0, 0) to
    // (2, 0) with curviness 1, the middle is (1, 0), the lift 1 and dx -1, so the pivot is (1,
    // -1). Its z is always 0, whatever the ends have.
    const engine::Vec3 pivot(middle.x - dy * lift / chord, middle.y + dx * lift / chord, 0.0f);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<engine::Vec3> Bezier::GetCubicCurve(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot1,
                                                engine::Vec3 pivot2, int points) {
    const engine::Vec3 apart = pivot1 - pivot2;
    // This compares a squared distance, so pivots less than about 0.00001 apart count as one.
    if (glm::dot(apart, apart) < 9.99999944e-11f) return GetQuadraticCurve(start, end, pivot1, points);
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

// The coefficients are divided by a, which therefore must not be zero. Substituting x = t - b1 / 3
// leaves t³ - 3qt + 2r = 0, and the shift is taken off each root at the end.
std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    const float b1 = b / a;
    const float c1 = c / a;
    const float d1 = d / a;
    const float q = (b1 * b1 - 3.0f * c1) / 9.0f;
    const float r = (2.0f * b1 * b1 * b1 - 9.0f * b1 * c1 + 27.0f * d1) / 54.0f;
    const float shift = b1 / 3.0f;
    // Three distinct real roots, found by trigonometry and not sorted: x³ - 6x² + 11x - 6 has r =
    // 0 and q = 1/3, and yields 1, 3, 2.
    if (r * r < q * q * q) {
        const float theta = std::acos(r / std::sqrt(q * q * q)) / 3.0f;
        const float scale = -2.0f * std::sqrt(q);
        constexpr float kThird = 2.0943952f;
        return {scale * std::cos(theta) - shift, scale * std::cos(theta + kThird) - shift,
                scale * std::cos(theta - kThird) - shift};
    }
    const float sign = r >= 0 ? 1.0f : -1.0f;
    // The two magnitudes are added and the sign applied afterwards, which avoids cancellation. For
    // x³ - 8, r is -4 and q is 0, so big is 2, small is 0 and the root is 2.
    const float big = -sign * std::pow(std::fabs(r) + std::sqrt(r * r - q * q * q), 0.33333334f);
    // big is zero only when q and r both are, and the test then avoids dividing zero by zero.
    const float small = big == 0 ? 0.0f : q / big;
    std::vector<float> roots{big + small - shift};
    if (big > 0 && big == small) roots.push_back(-big - shift);
    return roots;
}

std::vector<float> QuadraticFunction::Solutions(float, float b, float c, float d, float e) {
    const float q = b * b * b / 8.0f - b * c / 2.0f + d;
    if (q != 0.0f) {
        // One real root of the resolvent cubic splits the quartic into two quadratics, whose roots
        // are the plus pair and the minus pair below.
        const float y = CubicFunction::Solutions(1.0f, -c, b * d - 4.0f * e, -(d * d + (b * b - 4.0f * c) * e))[0];
        const float r = std::sqrt(b * b / 4.0f - c + y);
        const float p = b * b / 2.0f - c - y;
        const float plus = std::sqrt(p - 2.0f * q / r);
        const float minus = std::sqrt(p + 2.0f * q / r);
        return {(-b / 2.0f + r + plus) / 2.0f, (-b / 2.0f + r - plus) / 2.0f, (-b / 2.0f - r + minus) / 2.0f,
                (-b / 2.0f - r - minus) / 2.0f};
    }
    const float s = std::sqrt(c * c - 4.0f * e);
    const float g = std::sqrt((s - c) / 2.0f);
    const float f = std::sqrt((-c - s) / 2.0f);
    return {g, -g, f, -f};
}

}  // namespace modules::general
