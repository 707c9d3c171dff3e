#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"
#include "game/core/service.h"
#include "modules/framework/utilities/date_time.h"

namespace game {

// The game's one door to the player's saved settings, where all progress lives. Every service, system and stored
// record reads and writes its values here by key, in fixed stored forms: bools as the integers 1 and 0, 64-bit
// numbers and dates as decimal text, byte data as UTF-8 text. Every write and delete reaches the disk at the end of
// the frame that made it, all of a frame's changes in one transaction, so that a kill never takes back what the player
// was seen to get or spend. It also owns the race count and its event.
class PrefsService final : public Service {
public:
    static constexpr std::string_view RaceCount = "race_count";
    // What a missing date reads as: 1 January 0001, zero ticks.
    static constexpr modules::general::DateTime DefaultDateTimeValue{};

    explicit PrefsService(Contexts& contexts);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    void SetInt(std::string_view key, std::int32_t value);
    // True only for a stored 1; a missing key gives the default.
    bool GetBool(std::string_view key, bool defaultValue) const;
    void SetBool(std::string_view key, bool value);
    float GetFloat(std::string_view key, float defaultValue) const;
    void SetFloat(std::string_view key, float value);
    // The stored text, or the default when the key is missing.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // The stored text; none when the key is missing or holds the empty text.
    std::optional<std::string> GetString(std::string_view key, std::nullopt_t) const;
    void SetString(std::string_view key, std::string_view value);
    // The default when the key is missing or holds something other than decimal text; an empty text reads 0.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    void SetLong(std::string_view key, std::int64_t value);
    // A 64-bit number in its stored form, whole decimal text; none for any other text.
    static std::optional<std::int64_t> ParseLong(std::string_view text);
    // DefaultDateTimeValue when the key is missing, empty or not a packed date; a local date comes back in the
    // device's current time zone.
    modules::general::DateTime GetDate(std::string_view key) const;
    void SetDate(std::string_view key, modules::general::DateTime value);
    // None when the key is missing or empty.
    std::optional<std::vector<std::byte>> GetData(std::string_view key) const;
    void SetData(std::string_view key, std::span<const std::byte> value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes every change now and waits for the disk, for what must be stored before anyone else hears of it; false
    // when the disk refused, and then the changes stay to be written later.
    bool Commit();

    // Stores the number of races run, then tells the subscribers.
    void SetRaceCount(std::int32_t value);
    engine::Signal<std::int32_t>& OnRaceCountChange() { return onRaceCountChange_; }

private:
    engine::Signal<std::int32_t> onRaceCountChange_;
};

}  // namespace game
