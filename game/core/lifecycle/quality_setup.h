#pragma once

namespace engine {
class FrameLoop;
}

namespace game {

// What the machine offers that the frame rate is chosen by: its fastest processor's clock, its memory and its
// processors.
struct DeviceHardware {
    int processorFrequencyMhz = 0;
    int systemMemoryMb = 0;
    int processorCount = 0;

    // This machine's, as the system reports it; a figure it does not report reads 0.
    static DeviceHardware Current();
};

// How capable the device is: High when its processor, memory and processor count all reach their limits, TooLow
// otherwise. The classes in between are named for older phones and never given.
class DeviceQualityInfo {
public:
    enum class PerformanceClass { TooLow = 0, iPhone4 = 1, iPhone4S = 2, iPad3 = 3, iPad4 = 4, iPhone5 = 5, High = 6 };

    static constexpr int LIMIT_PROCESSOR_MHZ = 1400;
    static constexpr int LIMIT_RAM_MB = 1000;
    static constexpr int LIMIT_PROCESSOR_CORES = 4;

    static PerformanceClass CurrentClass();
    static PerformanceClass ClassOf(const DeviceHardware& hardware);
};

// Picks the frame rate the game runs at, once at start: 30 on a weak device, 60 on a capable one with many
// processors or a fast clock, 30 otherwise.
class QualitySetup {
public:
    static void Execute(engine::FrameLoop& loop);
    static int TargetFrameRate(const DeviceHardware& hardware);
};

}  // namespace game
