/*
 * Evaluates eases at chosen points of normalized time and checks the names and numbers that
 * identify them. Ordinary eases are held to a common contract of 0 at the start and 1 at the end,
 * while the flashes are tested apart because their end depends on the flash count.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(Ease, EveryEaseButTheFlashesStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number, so an ease placed between these two must meet the same
    // contract and have a name that converts back.
    for (int value = static_cast<int>(Ease::Linear); value <= static_cast<int>(Ease::InOutBounce); ++value) {
        const auto ease = static_cast<Ease>(value);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6) << ToString(ease);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6) << ToString(ease);
        EXPECT_NEAR(EaseValue(ease, -3), 0, 1e-6) << ToString(ease) << " clamps before the start";
        EXPECT_NEAR(EaseValue(ease, 4), 1, 1e-6) << ToString(ease) << " clamps after the end";
        EXPECT_EQ(EaseFromName(ToString(ease)), ease);
    }
}

TEST(Ease, ShapesBendTheWayTheirNamesSay) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0) << "backs off before going";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1) << "overshoots before settling";
    // The third argument is the overshoot here; at 0 the curve is t³, and 0.5³ = 0.125.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InBack, 0.5f, 0), 0.125f) << "no overshoot is a cubic";
    float highest = 0;
    // Samples only the first half, where the spring already swings beyond 1.
    for (int i = 0; i <= 50; ++i) highest = std::max(highest, EaseValue(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1) << "springs past the end";
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1 / 2.75f), 1, 1e-6) << "the first bounce touches the end";
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), EaseValue(kDefaultEase, 0.5f));
}

TEST(Ease, FlashesGoBackAndForthTheirCount) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1, 1), 1);
    // Two flashes take half the time each: up to 1 at 0.5, back to 0 at 1. An odd count therefore
    // ends at 1.
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 0.5f, 2), 1);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1, 2), 0);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1, 3), 1);
    // 5/6 of three flashes is 2.5, halfway through the last one, where no decay would give 0.5.
    EXPECT_LT(EaseValue(Ease::Flash, 5.0f / 6, 3, 1), 0.5f) << "a decay makes the last flash smaller";
}

TEST(Ease, NamesAreTheOnesContentWrites) {
    EXPECT_EQ(EaseFromName("OutCubic"), Ease::OutCubic);
    EXPECT_EQ(EaseFromName("InOutFlash"), Ease::InOutFlash);
    // Pins the number itself, so an enumerator inserted ahead of Custom fails here.
    EXPECT_EQ(static_cast<int>(*EaseFromName("Custom")), 37);
    EXPECT_FALSE(EaseFromName("outcubic"));
    EXPECT_FALSE(EaseFromName(""));
}

}  // namespace
}  // namespace engine
