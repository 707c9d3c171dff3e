/*
 * Reads and mends the saved progress one key at a time. Each reader looks at the raw value in the
 * store of CustomPlayerPrefs, checks first its kind and then, where there is one, its range. A
 * sound value goes straight back to the caller; a damaged one passes through Tell, is overwritten
 * through PrefsService and only then returned. The count and moment readers are narrower forms of
 * the int and long ones, so a change to those two reaches them as well.
 */
#include "game/core/prefs/saved_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/base/log.h"
#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {

using modules::general::CustomPlayerPrefs;
using modules::general::DateTime;

namespace {

// Gives the raw value with its kind, null when the key is missing. The pointer leads into the
// store, so the readers finish with it before they write the key again.
const engine::storage::SettingValue* Stored(std::string_view key) { return CustomPlayerPrefs::Store().Find(key); }

// What a stored value holds, as the log shows it: a text in quotes, a number as it stands.
std::string Shown(const engine::storage::SettingValue& value) {
    return std::visit(
        [](const auto& held) {
            // std::to_string takes no text, so the choice must fall at compile time: a plain if
            // would not build for the string alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                return "\"" + held + "\"";
            } else {
                return std::to_string(held);
            }
        },
        value);
}

// The tail of a range error: Range(0, 10) gives "out of 0 to 10".
template <class Number>
std::string Range(Number min, Number max) {
    return "out of " + std::to_string(min) + " to " + std::to_string(max);
}

// Tells the damage once, by key, and keeps the state that held it from becoming the copy; the caller stores the sound
// value, so that the next read finds it.
void Tell(std::string_view source, std::string_view key, const std::string& why, const std::string& taken) {
    // With -5 under "coins" and a range of 0 to 100 the line reads: the saved "coins" holds -5,
    // out of 0 to 100; 0 is taken instead.
    engine::log::Error(source,
                       "the saved \"" + std::string(key) + "\" holds " + why + "; " + taken + " is taken instead");
    CustomPlayerPrefs::Store().HoldBackCopy();
}

}  // namespace

std::int32_t ReadSavedInt(PrefsService& prefs, std::string_view key, std::int32_t defaultValue, std::int32_t min,
                          std::int32_t max, std::string_view source) {
    const auto* value = Stored(key);
    if (value == nullptr) return defaultValue;
    const auto* stored = std::get_if<std::int32_t>(value);
    // Kind comes before range: the text "12" under an int key is not converted but replaced by the
    // default. The default is returned as given, without being clamped.
    if (stored == nullptr) {
        Tell(source, key, Shown(*value) + ", no whole number", std::to_string(defaultValue));
        prefs.SetInt(key, defaultValue);
        return defaultValue;
    }
    const std::int32_t sound = std::clamp(*stored, min, max);
    if (sound != *stored) {
        // The message is built before SetInt, while the pointer still shows the damaged value;
        // sound is a copy and does not change with the store.
        Tell(source, key, Shown(*value) + ", " + Range(min, max), std::to_string(sound));
        prefs.SetInt(key, sound);
    }
    return sound;
}

// Zero is both the default and the lower bound, so a stored -3 reads as 0, and so does a text.
std::int32_t ReadSavedCount(PrefsService& prefs, std::string_view key, std::string_view source, std::int32_t max) {
    return ReadSavedInt(prefs, key, 0, 0, max, source);
}

std::int32_t IncrementSavedCount(PrefsService& prefs, std::string_view key, std::string_view source) {
    // The bound is one below the largest int so that adding one cannot overflow: a stored
    // 2147483647 is taken as 2147483646 and comes back as 2147483647. A missing key gives 1.
    const std::int32_t count = ReadSavedCount(prefs, key, source, std::numeric_limits<std::int32_t>::max() - 1) + 1;
    prefs.SetInt(key, count);
    return count;
}

std::int64_t ReadSavedLong(PrefsService& prefs, std::string_view key, std::int64_t defaultValue, std::int64_t min,
                           std::int64_t max, std::string_view source) {
    const auto* value = Stored(key);
    if (value == nullptr) return defaultValue;
    const auto* text = std::get_if<std::string>(value);
    // An empty text reads 0, as the preferences read it.
    const std::optional<std::int64_t> stored = text == nullptr ? std::nullopt
                                               : text->empty() ? std::optional<std::int64_t>(0)
                                                               : PrefsService::ParseLong(*text);
    // Reached by a value of another kind, even an int, and by a text that ParseLong refuses. An
    // empty text is not among them: it counts as 0 and is then held to the range, so with a
    // minimum of 5 it becomes 5.
    if (!stored) {
        Tell(source, key, Shown(*value) + ", no number", std::to_string(defaultValue));
        prefs.SetLong(key, defaultValue);
        return defaultValue;
    }
    const std::int64_t sound = std::clamp(*stored, min, max);
    if (sound != *stored) {
        Tell(source, key, std::to_string(*stored) + ", " + Range(min, max), std::to_string(sound));
        prefs.SetLong(key, sound);
    }
    return sound;
}

// Only the stored value is held to the range: -1 becomes 0, while a default such as -1 for "not
// yet" comes back unchanged when the key is missing.
std::int64_t ReadSavedMoment(PrefsService& prefs, std::string_view key, std::int64_t defaultValue,
                             std::string_view source) {
    constexpr std::int64_t kLastMoment = 253'402'300'799;  // 9999-12-31T23:59:59Z
    return ReadSavedLong(prefs, key, defaultValue, 0, kLastMoment, source);
}

float ReadSavedFloat(PrefsService& prefs, std::string_view key, float defaultValue, float min, float max,
                     std::string_view source) {
    const auto* value = Stored(key);
    if (value == nullptr) return defaultValue;
    const auto* stored = std::get_if<float>(value);
    // NaN has to be caught before the clamp, which compares and would hand it back. Infinity takes
    // the default too, not the nearer bound.
    if (stored == nullptr || !std::isfinite(*stored)) {
        Tell(source, key, Shown(*value) + ", no amount", std::to_string(defaultValue));
        prefs.SetFloat(key, defaultValue);
        return defaultValue;
    }
    const float sound = std::clamp(*stored, min, max);
    if (sound != *stored) {
        Tell(source, key, Shown(*value) + ", " + Range(min, max), std::to_string(sound));
        prefs.SetFloat(key, sound);
    }
    return sound;
}

// The default serves a missing key only. A stored 2 reads as false even when the default is true.
bool ReadSavedFlag(PrefsService& prefs, std::string_view key, bool defaultValue, std::string_view source) {
    const auto* value = Stored(key);
    if (value == nullptr) return defaultValue;
    const auto* stored = std::get_if<std::int32_t>(value);
    if (stored != nullptr && (*stored == 0 || *stored == 1)) return *stored == 1;
    Tell(source, key, Shown(*value) + ", no flag", "false");
    prefs.SetBool(key, false);
    return false;
}

DateTime ReadSavedDate(PrefsService& prefs, std::string_view key, DateTime defaultValue, std::string_view source) {
    const auto* value = Stored(key);
    if (value == nullptr) return defaultValue;
    const auto* text = std::get_if<std::string>(value);
    if (const auto packed = text != nullptr ? PrefsService::ParseLong(*text) : std::nullopt) {
        try {
            // Called for its check alone: it throws when the number is no date, and the empty
            // catch then leads to the same mending as a text that is no number.
            DateTime::FromBinary(*packed);
            return prefs.GetDate(key);  // in the device's time zone, when it was stored as a local date
        } catch (const std::out_of_range&) {
        }
    }
    Tell(source, key, Shown(*value) + ", no date", defaultValue.ToIsoUtcString());
    prefs.SetDate(key, defaultValue);
    return defaultValue;
}

}  // namespace game
