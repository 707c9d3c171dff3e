/*
 * Splits seconds into hours, minutes and seconds for a composite format.
 */
#include "game/core/utilities/time_left_text.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/composite_format.h"

namespace game {

std::string FormatHoursMinutesSeconds(std::string_view format, float seconds) {
    const auto whole = static_cast<std::int64_t>(std::max(0.0f, seconds));
    // 3725.9 becomes 3725, then 1, 2 and 5.
    return engine::Format(format, whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace game
