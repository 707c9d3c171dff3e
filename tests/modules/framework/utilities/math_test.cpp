/*
 * Pins exact results of the math helpers: sampled Bezier curves, roots of cubics and quartics,
 * integer vectors and a random picker that bars recent picks. The tests share no state and each
 * calls its helper directly. Several expectations fix the order of results or the answer for
 * malformed input as well as the values.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "modules/framework/utilities/bezier.h"
#include "modules/framework/utilities/stack_randomizer.h"
#include "modules/framework/utilities/vector2i.h"

namespace modules::general {
namespace {

using engine::Vec3;

TEST(Bezier, SamplesCurvesWithoutTheStartAndEndingAtTheEnd) {
    // Four samples fall at t = 1/4, 2/4, 3/4 and 1, giving x = 1, 2, 3 and 4. The start at t = 0
    // is left out.
    EXPECT_EQ(Bezier::GetLinearCurve({0, 0, 0}, {4, 0, 0}, 4),
              (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
    EXPECT_TRUE(Bezier::GetLinearCurve({0, 0, 0}, {1, 1, 1}, 0).empty());
    EXPECT_THROW(Bezier::GetLinearCurve({0, 0, 0}, {1, 1, 1}, -1), std::out_of_range);

    EXPECT_EQ(Bezier::GetQuadraticCurve({0, 0, 0}, {2, 0, 0}, 0.0f, 3),
              Bezier::GetLinearCurve({0, 0, 0}, {2, 0, 0}, 3));
    // At t = 0.5 a quadratic weighs its control point by a half, so y = -0.5 puts that point at
    // (1, -1), right of the direction of travel.
    EXPECT_EQ(Bezier::GetQuadraticCurve({0, 0, 0}, {2, 0, 0}, 1.0f, 2), (std::vector<Vec3>{{1, -0.5f, 0}, {2, 0, 0}}));

    const Vec3 pivot{1, 3, 0};
    // The plain cubic formula weighs two equal controls by 3t(1 − t) together, a quadratic by 2t(1
    // − t). Equality here therefore needs coinciding pivots to be treated as a quadratic.
    EXPECT_EQ(Bezier::GetCubicCurve({0, 0, 0}, {2, 0, 0}, pivot, pivot, 5),
              Bezier::GetQuadraticCurve({0, 0, 0}, {2, 0, 0}, pivot, 5));
    EXPECT_EQ(Bezier::GetCubicPoint({0, 0, 0}, {3, 0, 0}, {1, 1, 0}, {2, 1, 0}, 0.5f), Vec3(1.5f, 0.75f, 0));
}

TEST(PolynomialRoots, SolveCubicsAndQuartics) {
    const auto three = CubicFunction::Solutions(1, -6, 11, -6);
    ASSERT_EQ(three.size(), 3u);
    // The roots are checked in the order returned, 1, 3, 2, which is not sorted.
    EXPECT_NEAR(three[0], 1, 1e-4);
    EXPECT_NEAR(three[1], 3, 1e-4);
    EXPECT_NEAR(three[2], 2, 1e-4);
    const auto one = CubicFunction::Solutions(1, 0, 0, -8);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], 2, 1e-5);

    // (x + 1)(x − 1)(x − 2)(x − 3) = x⁴ − 5x³ + 5x² + 5x − 6.
    auto quartic = QuadraticFunction::Solutions(1, -5, 5, 5, -6);
    std::sort(quartic.begin(), quartic.end());
    const float roots[] = {-1, 1, 2, 3};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(quartic[i], roots[i], 1e-3);
    // x⁴ + 1 has no real root; with no cubic or linear term the even form is taken.
    for (const float root : QuadraticFunction::Solutions(1, 0, 0, 0, 1)) EXPECT_TRUE(std::isnan(root));
    // With y = x² this is y² − 5y + 4 = 0, so y is 4 or 1 and the roots come in pairs, 2, -2, then
    // 1, -1.
    EXPECT_EQ(QuadraticFunction::Solutions(1, 0, -5, 0, 4), (std::vector<float>{2, -2, 1, -1}));
}

TEST(Vector2i, ReadsBackItsOwnText) {
    const Vector2i cell{3, -4};
    EXPECT_EQ(cell.ToString(), "3  -4");
    EXPECT_EQ(Vector2i::FromString(cell.ToString()), cell);
    for (const char* text : {"7", "1 2 3", "", "   "}) EXPECT_EQ(Vector2i::FromString(text), Vector2i::zero()) << text;
    // The right number of parts with an unreadable one keeps the other part; only a wrong number
    // of parts gives zero.
    EXPECT_EQ(Vector2i::FromString("x 5"), (Vector2i{0, 5}));
    EXPECT_EQ(Vector2i::Distance({1, 1}, {-2, 3}), 5);
    EXPECT_EQ(Vector2i::up() + Vector2i::left(), (Vector2i{-1, 1}));
    // 3 ^ -4 is -1. Going through 32 unsigned bits makes it 4294967295 instead of sign-extending
    // it to the width of size_t.
    EXPECT_EQ(cell.GetHashCode(), static_cast<std::size_t>(static_cast<std::uint32_t>(3 ^ -4)));
}

TEST(StackRandomizer, NeverRepeatsARecentPick) {
    engine::Random random(11);
    StackRandomizer three(random, 3, 5);
    EXPECT_EQ(three.stackSize(), 2);
    for (int round = 0; round < 20; ++round) {
        const int a = three.GetRandomIndex(), b = three.GetRandomIndex(), c = three.GetRandomIndex();
        EXPECT_EQ(std::set<int>({a, b, c}).size(), 3u);
        // With three values and the last two barred, one choice is left, so the fourth pick has to
        // be the first again.
        EXPECT_EQ(three.GetRandomIndex(), a);
        three.GetRandomIndex();
        three.GetRandomIndex();
    }

    // A stack of 0 bars nothing, so repeats are allowed; the values run from 10 to 29, twenty in
    // all.
    StackRandomizer free(random, 10, 20, 0);
    std::set<int> seen;
    bool repeated = false;
    int last = -1;
    for (int i = 0; i < 200; ++i) {
        const int pick = free.GetRandomIndex();
        EXPECT_GE(pick, 10);
        EXPECT_LE(pick, 29);
        repeated |= pick == last;
        last = pick;
        seen.insert(pick);
    }
    EXPECT_TRUE(repeated);
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
}  // namespace modules::general
