/*
 * Checks the virtual clock's readings against each other: Advance and Background carry all three
 * forward, while MoveDeviceClock shifts the device reading alone. For the system clock it asks
 * only for order and a plausible date.
 */
#include "engine/base/clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(VirtualClock, RunningAndBeingAwayMoveAllTimesAndMovingTheDeviceClockMovesOnlyIt) {
    VirtualClock clock(1'800'000'000);
    clock.Advance(2.5);
    EXPECT_DOUBLE_EQ(clock.TrueTime(), 1'800'000'002.5);
    EXPECT_DOUBLE_EQ(clock.DeviceTime(), 1'800'000'002.5);
    EXPECT_DOUBLE_EQ(clock.Monotonic(), 2.5);

    clock.MoveDeviceClock(-86'400);
    EXPECT_DOUBLE_EQ(clock.DeviceTime(), 1'800'000'002.5 - 86'400);
    EXPECT_DOUBLE_EQ(clock.TrueTime(), 1'800'000'002.5);
    EXPECT_DOUBLE_EQ(clock.Monotonic(), 2.5);

    clock.Background(600);
    EXPECT_DOUBLE_EQ(clock.TrueTime(), 1'800'000'602.5);
    // The one-day shift outlasts the time away, because it is an offset and not a one-off reading.
    EXPECT_DOUBLE_EQ(clock.DeviceTime(), 1'800'000'602.5 - 86'400);
    EXPECT_DOUBLE_EQ(clock.Monotonic(), 602.5);

    EXPECT_THROW(clock.Advance(-1), std::invalid_argument);
}

TEST(VirtualClock, AnHourOfFramesAddsUpToAnHour) {
    VirtualClock clock(1'800'000'000);
    for (int frame = 0; frame < 60 * 3600; ++frame) clock.Advance(1.0 / 60);
    // Doubles near 1.8e9 lie about 2.4e-7 apart, so 216,000 frames added straight onto the start
    // time could drift past this tolerance.
    EXPECT_NEAR(clock.TrueTime(), 1'800'003'600.0, 1e-6);
}

TEST(SystemClock, MonotonicTimeNeverGoesBack) {
    SystemClock clock;
    const double first = clock.Monotonic();
    EXPECT_GE(clock.Monotonic(), first);
    EXPECT_GT(clock.TrueTime(), 1'600'000'000);
}

}  // namespace
}  // namespace engine
