/*
 * Turns typed reads and writes into the forms the settings store takes: integers, floats and
 * strings. Bools go through the integer methods, while doubles, date-times and objects go through
 * the string methods. UseStore has to come before the first access, because each access looks the
 * store up again and throws without one. Setters save only on request, whereas both deletes save
 * each time.
 */
#include "modules/framework/runtime/custom_player_prefs.h"

#include <atomic>
#include <charconv>

#include "engine/resources/content_value.h"
#include "engine/storage/settings_store.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/utilities/number_format.h"

namespace modules::general {

namespace {

// A plain pointer that is not deleted here, so the store must outlive its use. The atomic covers
// only the switch of the pointer, not the store's contents.
std::atomic<engine::storage::SettingsStore*> processStore{nullptr};

// Runs after the value is in the store, so that the save includes it.
void Written(bool isSaveImmediately) {
    if (isSaveImmediately) CustomPlayerPrefs::Save();
}

}  // namespace

void CustomPlayerPrefs::UseStore(engine::storage::SettingsStore* store) { processStore.store(store); }

engine::storage::SettingsStore& CustomPlayerPrefs::Store() {
    auto* store = processStore.load();
    if (!store) throw InvalidOperationError("CustomPlayerPrefs: no settings store is in use");
    return *store;
}

std::int32_t CustomPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void CustomPlayerPrefs::SetInt(std::string_view key, std::int32_t value, bool isSaveImmediately) {
    Store().SetInt(key, value);
    Written(isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // Compares with 1, so a stored 2 reads as false even when the default is true.
    return GetInt(key, defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Store().SetFloat(key, value);
    Written(isSaveImmediately);
}

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    return ParseInvariantDouble(text).value_or(defaultValue);
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    // Seventeen significant digits are enough for a double to read back as the same value; fewer
    // could lose its last bits.
    SetString(key, FormatGeneral(value, 17), isSaveImmediately);
}

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Store().SetString(key, value);
    Written(isSaveImmediately);
}

DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, DateTime defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    std::int64_t data = 0;
    // from_chars accepts a minus but no plus, so "+5" is read from its second character. front()
    // needs a non-empty text, which the return above ensures.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), data);
    // Both checks are needed: a number beyond 64 bits sets the error, while "12x" parses as 12 and
    // is caught because the end is not reached.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw ArgumentError("CustomPlayerPrefs: the date-time under " + std::string(key) +
                            " is not an integer: " + text);
    }
    return DateTime::FromBinary(data);
}

void CustomPlayerPrefs::SetDateTime(std::string_view key, DateTime value, bool isSaveImmediately) {
    SetString(key, std::to_string(value.ToBinary()), isSaveImmediately);
}

void CustomPlayerPrefs::SetObjectValue(std::string_view key, std::nullptr_t, bool isSaveImmediately) {
    SetString(key, "", isSaveImmediately);
}

bool CustomPlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void CustomPlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
    Save();
}

void CustomPlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    Save();
}

void CustomPlayerPrefs::Save() { Store().Save(); }

std::string CustomPlayerPrefs::WriteContentText(const engine::TypeInfo& type, const void* object) {
    return engine::WriteContentText(type, object);
}

// On false, GetObjectValue drops the object and tries the compact reader on the same text.
bool CustomPlayerPrefs::ReadContentText(std::string_view text, const engine::TypeInfo& type, void* object) {
    // A text it cannot read is the caller's failure to report, so the problems themselves are not passed on.
    return engine::ReadContentText(text, type, object, nullptr, {}, "settings");
}

}  // namespace modules::general
