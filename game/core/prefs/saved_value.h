#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/resources/content_value.h"
#include "game/core/prefs/prefs_service.h"

namespace game {

// A described value kept as text under one key of the settings store: saved lists of offers, missions and chests.
// None when the key is missing or empty; a text that cannot be read is logged and reads as none too, so the feature
// starts from its default instead of failing.
template <class T>
std::optional<T> ReadSavedValue(const PrefsService& prefs, std::string_view key) {
    const std::optional<std::string> text = prefs.GetString(key, std::nullopt);
    if (!text) return std::nullopt;
    T value{};
    const auto report = [key](const engine::ContentProblem& problem) {
        engine::log::Error("prefs", "The saved value " + std::string(key) + " cannot be read: " + problem.ToString());
    };
    if (!engine::ReadContentText(*text, value, nullptr, report, key)) return std::nullopt;
    return value;
}

template <class T>
void WriteSavedValue(PrefsService& prefs, std::string_view key, const T& value) {
    prefs.SetString(key, engine::WriteContentText(value));
}

}  // namespace game
