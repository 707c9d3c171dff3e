/*
 * Converts by shifting ticks to or from the Unix epoch and scaling by the ticks in a second.
 */
#include "game/core/utilities/date_time_extension.h"

namespace game {

using modules::general::DateTime;
using modules::general::DateTimeKind;

const DateTime DateTimeExtension::Epoch(DateTime::kUnixEpochTicks, DateTimeKind::Utc);

// A date 1.5 seconds before the epoch gives -1, not -2.
std::int64_t DateTimeExtension::ToUnixTimestamp(DateTime date) {
    return (date.ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
}

DateTime DateTimeExtension::FromUnixTimestamp(std::int64_t seconds) {
    return DateTime(DateTime::kUnixEpochTicks + seconds * DateTime::kTicksPerSecond, DateTimeKind::Utc);
}

}  // namespace game
