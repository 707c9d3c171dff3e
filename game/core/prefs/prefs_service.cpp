/*
 * Puts typed reads and writes over CustomPlayerPrefs, which does the storing. Ints, bools, floats
 * and plain strings pass straight through, while the other kinds are layered on text: SetDate
 * packs a date for SetLong, which writes its digits through SetString. The reads undo those layers
 * and fall back to a default, or to none, where the text cannot be decoded. Setters ask for a save
 * at the end of the frame, and Commit writes at once.
 */
#include "game/core/prefs/prefs_service.h"

#include <charconv>
#include <stdexcept>
#include <variant>

#include "engine/storage/settings_store.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {

using modules::general::CustomPlayerPrefs;
using modules::general::DateTime;

namespace {

// Every write is progress that a kill must not take back, so each asks the store to write at the end of the frame
// that made it; the store gathers a frame's writes into one transaction.
constexpr bool kSaveAtFrameEnd = true;

// The stored text of a key that holds text; none for a missing key or one of another kind.
std::optional<std::string> StoredText(std::string_view key) {
    // Asks the store itself, because the caller needs to know the kind of the value as well as its
    // content.
    const auto* value = CustomPlayerPrefs::Store().Find(key);
    if (value == nullptr) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::nullopt;
}

}  // namespace

PrefsService::PrefsService(Contexts& contexts) : Service(contexts) {}

std::int32_t PrefsService::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return CustomPlayerPrefs::GetInt(key, defaultValue);
}

void PrefsService::SetInt(std::string_view key, std::int32_t value) {
    CustomPlayerPrefs::SetInt(key, value, kSaveAtFrameEnd);
}

bool PrefsService::GetBool(std::string_view key, bool defaultValue) const {
    return CustomPlayerPrefs::GetBool(key, defaultValue);
}

void PrefsService::SetBool(std::string_view key, bool value) {
    CustomPlayerPrefs::SetBool(key, value, kSaveAtFrameEnd);
}

float PrefsService::GetFloat(std::string_view key, float defaultValue) const {
    return CustomPlayerPrefs::GetFloat(key, defaultValue);
}

void PrefsService::SetFloat(std::string_view key, float value) {
    CustomPlayerPrefs::SetFloat(key, value, kSaveAtFrameEnd);
}

std::string PrefsService::GetString(std::string_view key, std::string_view defaultValue) const {
    return CustomPlayerPrefs::GetString(key, defaultValue);
}

std::optional<std::string> PrefsService::GetString(std::string_view key, std::nullopt_t) const {
    // Empty text is also the default passed for a missing key, so the two cases look alike here
    // and both give none.
    std::string text = CustomPlayerPrefs::GetString(key, {});
    if (text.empty()) return std::nullopt;
    return text;
}

void PrefsService::SetString(std::string_view key, std::string_view value) {
    CustomPlayerPrefs::SetString(key, value, kSaveAtFrameEnd);
}

std::int64_t PrefsService::GetLong(std::string_view key, std::int64_t defaultValue) const {
    if (!HasKey(key)) return defaultValue;
    // A value of another kind, or text that is no number, is unreadable and so reads as the default, as a missing one.
    const auto text = StoredText(key);
    if (!text) return defaultValue;
    // Must come before ParseLong, which refuses an empty text and would lead to the default
    // instead of 0.
    if (text->empty()) return 0;
    return ParseLong(*text).value_or(defaultValue);
}

void PrefsService::SetLong(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }

std::optional<std::int64_t> PrefsService::ParseLong(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit, so the end is
    // compared too: "12x" parses as 12 but is refused. A leading space or plus sign and a number
    // beyond 64 bits are refused through the error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

DateTime PrefsService::GetDate(std::string_view key) const {
    const auto text = StoredText(key);
    if (!text || text->empty()) return DefaultDateTimeValue;
    const auto packed = ParseLong(*text);
    if (!packed) return DefaultDateTimeValue;
    // A number can be valid decimal text and still pack no date; FromBinary then throws, and the
    // key reads like a missing one.
    try {
        return DateTime::FromBinary(*packed);
    } catch (const std::out_of_range&) {
        return DefaultDateTimeValue;
    }
}

void PrefsService::SetDate(std::string_view key, DateTime value) { SetLong(key, value.ToBinary()); }

std::optional<std::vector<std::byte>> PrefsService::GetData(std::string_view key) const {
    const auto text = GetString(key, std::nullopt);
    // An empty span stored by SetData becomes empty text, so it comes back as none and not as an
    // empty vector.
    if (!text) return std::nullopt;
    const auto* first = reinterpret_cast<const std::byte*>(text->data());
    return std::vector<std::byte>(first, first + text->size());
}

void PrefsService::SetData(std::string_view key, std::span<const std::byte> value) {
    // The view carries its own length, so a zero byte inside the data does not end it early.
    SetString(key, std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
}

bool PrefsService::HasKey(std::string_view key) const { return CustomPlayerPrefs::HasKey(key); }

void PrefsService::DeleteKey(std::string_view key) { CustomPlayerPrefs::DeleteKey(key); }

void PrefsService::DeleteAll() { CustomPlayerPrefs::DeleteAll(); }

bool PrefsService::Commit() { return CustomPlayerPrefs::Store().Commit(); }

void PrefsService::SetRaceCount(std::int32_t value) {
    // Stored before the signal, so that a subscriber reading the count back finds the new value.
    // The signal goes out even when the count is unchanged.
    SetInt(RaceCount, value);
    onRaceCountChange_.Emit(value);
}

}  // namespace game
