#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/framework/abstraction/module_records.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

// What the games service's native side answers, read from JSON objects whose keys are these field names.
namespace modules::platform::games {

using general::abstraction::AchievementState;
using general::abstraction::AchievementType;
using general::abstraction::DateTime;

// The moment that the native side gives as milliseconds since the epoch.
DateTime FromMilliseconds(std::int64_t milliseconds);

struct NativeUserProfile {
    std::string id;
    std::string name;
    std::string displayName;
    std::string title;
    std::string iconImageUri;
    std::string hiResImageUri;

    std::string ToString() const;
    static void Describe(engine::TypeBuilder<NativeUserProfile>& type);
};

struct NativeAchievement {
    std::string id;
    std::string name;
    std::string description;
    std::int64_t xpValue = 0;
    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t lastUpdatedTimestamp = 0;
    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;

    DateTime LastReportedDate() const;
    std::string ToString() const;
    static void Describe(engine::TypeBuilder<NativeAchievement>& type);
};

struct NativeScore {
    std::int64_t score = 0;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t timestampMillis = 0;
    std::string displayScore;
    std::string playerId;
    std::int64_t rank = 0;

    DateTime Date() const;
    std::string ToString() const;
    static void Describe(engine::TypeBuilder<NativeScore>& type);
};

// One record of a JSON object, none for the empty text; the reader's error for text that is not one.
template <class T>
std::optional<T> ReadNativeRecord(const std::string& json);
// The records of a JSON list; empty for the empty text.
template <class T>
std::vector<T> ReadNativeRecords(const std::string& json);

void RegisterNativeRecordTypes(engine::TypeRegistry& types);

}  // namespace modules::platform::games
