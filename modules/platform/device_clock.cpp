/*
 * Reads wall and monotonic time from the clock given to Use, or from the system while there is
 * none.
 */
#include "modules/platform/device_clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/base/clock.h"

namespace modules::platform {
namespace {

std::atomic<const engine::Clock*> used{nullptr};

}  // namespace

void DeviceClock::Use(const engine::Clock* clock) { used = clock; }

general::DateTime DeviceClock::UtcNow() {
    // Loaded once, so that the null test and the read use the same clock even if Use is called
    // between them.
    const engine::Clock* clock = used;
    if (!clock) return general::DateTime::UtcNow();
    // Rounds down: 12.3456 s gives 12345 ms.
    const auto milliseconds = static_cast<std::int64_t>(std::floor(clock->DeviceTime() * 1000.0));
    return general::DateTime::FromUnixMilliseconds(milliseconds);
}

general::DateTime DeviceClock::LocalNow() { return UtcNow().ToLocalTime(); }

double DeviceClock::MonotonicSeconds() {
    if (const engine::Clock* clock = used) return clock->Monotonic();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace modules::platform
