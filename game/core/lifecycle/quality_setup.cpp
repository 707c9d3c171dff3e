/*
 * Reads the processor clock, memory and processor count from the system and turns them into a
 * target frame rate for the frame loop. DeviceHardware::Current gathers the figures, ClassOf sorts
 * them into a class, and TargetFrameRate puts capable machines through a second test.
 */
#include "game/core/lifecycle/quality_setup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/scene/frame_loop.h"

namespace game {

namespace {

constexpr int HighFrameRate = 60;
constexpr int LowFrameRate = 30;
constexpr int ManyProcessors = 7;
constexpr int FastProcessorMhz = 2000;

// The highest clock that any processor reports; 0 when the system tells none.
int FastestProcessorMhz() {
    // If the file cannot be opened, the loop reads nothing and the result stays 0.
    std::ifstream cpuinfo("/proc/cpuinfo");
    double fastest = 0;
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        // The number follows the colon, so "cpu MHz : 2400.5" reads as 2400.5, cut to 2400 on
        // return; text that is no number reads as 0.
        if (colon != std::string::npos) fastest = std::max(fastest, std::strtod(line.c_str() + colon + 1, nullptr));
    }
    return static_cast<int>(fastest);
}

}  // namespace

DeviceHardware DeviceHardware::Current() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a figure it cannot tell, hence the checks. For example, 1048576 pages
    // of 4096 bytes make 4096 MB.
    const long long memoryMb = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
    return {FastestProcessorMhz(), static_cast<int>(memoryMb), static_cast<int>(std::thread::hardware_concurrency())};
}

DeviceQualityInfo::PerformanceClass DeviceQualityInfo::CurrentClass() { return ClassOf(DeviceHardware::Current()); }

DeviceQualityInfo::PerformanceClass DeviceQualityInfo::ClassOf(const DeviceHardware& hardware) {
    // An unreported figure is 0 and fails its limit, so a machine that tells no clock is classed
    // TooLow however many processors it has.
    const bool capable = hardware.processorFrequencyMhz >= LIMIT_PROCESSOR_MHZ &&
                         hardware.systemMemoryMb >= LIMIT_RAM_MB && hardware.processorCount >= LIMIT_PROCESSOR_CORES;
    return capable ? PerformanceClass::High : PerformanceClass::TooLow;
}

int QualitySetup::TargetFrameRate(const DeviceHardware& hardware) {
    using Class = DeviceQualityInfo::PerformanceClass;
    switch (DeviceQualityInfo::ClassOf(hardware)) {
        case Class::TooLow:
        case Class::iPhone4:
        case Class::iPhone4S:
        case Class::iPhone5: return LowFrameRate;
        default: break;
    }
    // Either is enough: with 4096 MB, 8 processors at 1800 MHz give 60, as do 4 at 2000 MHz, while
    // 4 at 1800 MHz give 30.
    const bool fast = hardware.processorCount > ManyProcessors || hardware.processorFrequencyMhz >= FastProcessorMhz;
    return fast ? HighFrameRate : LowFrameRate;
}

void QualitySetup::Execute(engine::FrameLoop& loop) {
    loop.SetTargetFrameRate(TargetFrameRate(DeviceHardware::Current()));
}

}  // namespace game
