/*
 * Holds the non-template parts of the repeaters, so that their header needs neither the logger nor
 * the game timers.
 */
#include "modules/analytics/http/repeaters.h"

#include <fmt/format.h>

#include "engine/base/game_timers.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::http::detail {

void LogRetry(std::string_view policy, std::int32_t delayMilliseconds) {
    general::CustomDebug::LogFormat("[{0}] Retry to perform operation in {1} milliseconds.", policy, delayMilliseconds);
}

engine::Task<void> PauseBetweenSends(std::int32_t milliseconds, engine::CancellationToken token) {
    // Dividing by 1000.0 keeps fractions of a second: 1500 becomes 1.5, where an integer division
    // would give 1.
    return HttpEnvironment::timers().Delay(milliseconds / 1000.0, engine::TimeKind::Unscaled, token);
}

}  // namespace modules::http::detail
