/*
 * Reads saved numbers and brings them into a range, logging and storing each correction so that
 * the next read finds a value within it. `min` must not exceed `max`, as `std::clamp` requires.
 */
#include "game/storage/saved_values.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "game/core/prefs/prefs_service.h"

namespace game {

std::int32_t ReadSavedInt(PrefsService& prefs, std::string_view key, std::int32_t defaultValue, std::int32_t min,
                          std::int32_t max, std::string_view source) {
    // The default passes through the range as well, so one outside it is corrected and stored like
    // a damaged value.
    const std::int32_t stored = prefs.GetInt(key, defaultValue);
    const std::int32_t sound = std::clamp(stored, min, max);
    if (sound != stored) {
        engine::log::Error(source, "the saved \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                                       ", out of " + std::to_string(min) + " to " + std::to_string(max) + "; " +
                                       std::to_string(sound) + " is taken instead");
        prefs.SetInt(key, sound);
    }
    return sound;
}

std::int64_t ReadSavedLong(PrefsService& prefs, std::string_view key, std::int64_t defaultValue, std::int64_t min,
                           std::int64_t max, std::string_view source) {
    // A missing key ends here, before anything is logged or stored, and its default is not
    // clamped.
    if (!prefs.HasKey(key)) return defaultValue;
    // The key exists by now, so getting this number back means text that is no number. A stored -5
    // with a `min` of 0 is clamped to 0 instead.
    constexpr std::int64_t unreadable = std::numeric_limits<std::int64_t>::min();
    const std::int64_t stored = prefs.GetLong(key, unreadable);
    const std::int64_t sound = stored == unreadable ? defaultValue : std::clamp(stored, min, max);
    if (sound != stored) {
        const std::string shown =
            stored == unreadable ? "\"" + prefs.GetString(key, "") + "\", no number" : std::to_string(stored);
        engine::log::Error(source, "the saved \"" + std::string(key) + "\" holds " + shown + ", out of " +
                                       std::to_string(min) + " to " + std::to_string(max) + "; " +
                                       std::to_string(sound) + " is taken instead");
        prefs.SetLong(key, sound);
    }
    return sound;
}

}  // namespace game
