/*
 * Gives analytics its wall time, its elapsed time and a text form of dates. Elapsed time is the
 * current clock's reading minus a stored start, and Use replaces both.
 */
#include "modules/analytics/core/analytics_clock.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "modules/platform/device_clock.h"

namespace modules::analytics {
namespace {

struct ClockState {
    std::atomic<const engine::Clock*> clock{nullptr};
    // Without a call to Use, elapsed time counts from the first access to this state.
    std::atomic<double> start{engine::SystemClock().Monotonic()};
};

ClockState& AnalyticsClockState() {
    static ClockState state;
    return state;
}

const engine::Clock& Current() {
    static const engine::SystemClock system;
    const engine::Clock* clock = AnalyticsClockState().clock;
    return clock ? *clock : system;
}

}  // namespace

void AnalyticsClock::Use(const engine::Clock* clock) {
    AnalyticsClockState().clock = clock;
    // Read after the clock is stored, so that start and later readings share one clock: 100 here
    // and 103.5 later give 3.5 seconds.
    AnalyticsClockState().start = Current().Monotonic();
}

// Wall time comes from the device clock, whatever clock Use has set.
general::DateTime AnalyticsClock::UtcNow() { return platform::DeviceClock::UtcNow(); }

general::DateTime AnalyticsClock::Now() { return UtcNow().ToLocalTime(); }

double AnalyticsClock::RealtimeSinceStartup() { return Current().Monotonic() - AnalyticsClockState().start; }

std::string FormatGeneralDateTime(const general::DateTime& time) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.month(), time.day(), time.year(), time.hour(),
                       time.minute(), time.second());
}

}  // namespace modules::analytics
