#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types/type_registry.h"
#include "modules/framework/json/json.h"
#include "modules/framework/utilities/date_time.h"

namespace engine::storage {
class SettingsStore;
}

namespace modules::general {

// Typed values in the player's settings store, in fixed stored forms: bools as the integers 1 and 0, doubles and
// date-times as text, objects as JSON text. Every setting of the modules and the game's preferences goes through it.
// A write reaches the disk at the store's next save, or at the end of the frame when the caller asks to save at once.
class CustomPlayerPrefs {
public:
    static constexpr std::int32_t DEFAULT_INT_VALUE = 0;
    static constexpr std::int32_t BOOL_TRUE_INT_VALUE = 1;
    static constexpr std::int32_t BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr DateTime DEFAULT_DATE_TIME{};

    // The store that every call uses; the application sets it once at start (tests set a memory-only one).
    static void UseStore(engine::storage::SettingsStore* store);
    // Throws InvalidOperationError while no store is set.
    static engine::storage::SettingsStore& Store();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = DEFAULT_INT_VALUE);
    static void SetInt(std::string_view key, std::int32_t value, bool isSaveImmediately = false);
    // True only when the stored integer is exactly 1; a missing key gives the default.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static float GetFloat(std::string_view key, float defaultValue = DEFAULT_FLOAT_VALUE);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    // Stored as text of 17 significant digits (a point as decimal separator); text that is no number gives the default.
    static double GetDouble(std::string_view key, double defaultValue = DEFAULT_DOUBLE_VALUE);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    // Stored as the decimal text of the date-time's 64-bit form; a missing or empty text gives the default, other text
    // that is no integer throws ArgumentError.
    static DateTime GetDateTime(std::string_view key, DateTime defaultValue = DEFAULT_DATE_TIME);
    static void SetDateTime(std::string_view key, DateTime value, bool isSaveImmediately = false);

    // Objects are stored as the content form's JSON text; text that it cannot read is read with the modules' compact
    // JSON reader, whose error goes to the caller. An empty text gives the default.
    template <class T>
    static T GetObjectValue(std::string_view key, T defaultValue);
    template <class T>
    static void SetObjectValue(std::string_view key, const T& value, bool isSaveImmediately = false);
    // None is stored as the empty text.
    static void SetObjectValue(std::string_view key, std::nullptr_t, bool isSaveImmediately = false);

    static bool HasKey(std::string_view key);
    // Both save at once.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // The content form of an object, and the reading of it back (false when the text is not that form).
    static std::string WriteContentText(const engine::TypeInfo& type, const void* object);
    static bool ReadContentText(std::string_view text, const engine::TypeInfo& type, void* object);
};

template <class T>
T CustomPlayerPrefs::GetObjectValue(std::string_view key, T defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    T result{};
    if (ReadContentText(text, engine::TypeOf<T>(), &result)) return result;
    auto compact = compact_json::Json::Deserialize<T>(text);
    if (!compact) return defaultValue;
    return std::move(*compact);
}

template <class T>
void CustomPlayerPrefs::SetObjectValue(std::string_view key, const T& value, bool isSaveImmediately) {
    if constexpr (requires { static_cast<bool>(value); }) {
        if (!value) return SetObjectValue(key, nullptr, isSaveImmediately);
    }
    SetString(key, WriteContentText(engine::TypeOf<T>(), &value), isSaveImmediately);
}

}  // namespace modules::general
