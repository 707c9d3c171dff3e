/*
 * Checks a table of device hardware against the performance class and the target frame rate worked
 * out from it.
 */
#include "game/core/lifecycle/quality_setup.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(QualitySetupTest, AWeakDeviceRunsAtThirtyAndACapableOneAtSixtyWithManyProcessorsOrAFastClock) {
    struct Case {
        DeviceHardware hardware;
        DeviceQualityInfo::PerformanceClass performance;
        int frameRate;
    };
    using Class = DeviceQualityInfo::PerformanceClass;
    // At 1800 MHz a High device with 4 processors still runs at 30; 8 processors, or 2000 MHz with
    // 4, bring it to 60. In the TooLow rows one low figure (3 processors, 1399 MHz or 999 MB)
    // decides, however high the clock or the processor count beside it.
    const Case cases[] = {
        {{1800, 3000, 4}, Class::High, 30},   {{1800, 3000, 8}, Class::High, 60},   {{2000, 3000, 4}, Class::High, 60},
        {{2400, 2000, 3}, Class::TooLow, 30}, {{1399, 3000, 8}, Class::TooLow, 30}, {{2400, 999, 8}, Class::TooLow, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hardware.processorFrequencyMhz << " MHz, " << c.hardware.systemMemoryMb
                                        << " MB, " << c.hardware.processorCount << " processors");
        EXPECT_EQ(DeviceQualityInfo::ClassOf(c.hardware), c.performance);
        EXPECT_EQ(QualitySetup::TargetFrameRate(c.hardware), c.frameRate);
    }
}

}  // namespace
}  // namespace game
