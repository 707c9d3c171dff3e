/*
 * Turns the native side's JSON text into typed records, driven by the field tables in the Describe
 * methods. Text is parsed first, then each object is read through the serializer with its type
 * description, and callers receive plain copies. Empty text means no answer and raises no error,
 * while malformed text surfaces as an exception. Timestamps stay as raw milliseconds in the
 * records and become dates only when asked for.
 */
#include "modules/platform/games/gpgs_records.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/resources/json_reader.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/platform/serialization/json_serializer.h"

namespace modules::platform::games {
namespace {

// If the serializer yields no object, the result is a default record rather than an error. For
// NativeAchievement that default has the state Unlocked, so it would count as completed.
template <class T>
T Read(const nlohmann::ordered_json& json) {
    const auto object = vessa::serialization::JsonObjectSerializer(vessa::serialization::JsonSerializerSettings{})
                            .Read(json, &engine::TypeOf<T>());
    return object ? *object.template As<T>() : T{};
}

}  // namespace

// The count is converted to DateTime's own unit: 86400000 becomes one day after the epoch, and 0,
// the records' default, becomes the epoch itself.
DateTime FromMilliseconds(std::int64_t milliseconds) {
    return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::milliseconds(milliseconds)));
}

std::string NativeUserProfile::ToString() const {
    return fmt::format("NativeUserProfile: id={}, name={}, displayName={}, title={}, iconImageUri={}, hiResImageUri={}",
                       id, name, displayName, title, iconImageUri, hiResImageUri);
}

// The quoted names are the JSON keys and must match what the native side writes. A member can be
// renamed freely as long as its key stays, and a new member needs a line here to be filled.
void NativeUserProfile::Describe(engine::TypeBuilder<NativeUserProfile>& type) {
    type.Name("NativeUserProfile")
        .Field("id", &NativeUserProfile::id)
        .Field("name", &NativeUserProfile::name)
        .Field("displayName", &NativeUserProfile::displayName)
        .Field("title", &NativeUserProfile::title)
        .Field("iconImageUri", &NativeUserProfile::iconImageUri)
        .Field("hiResImageUri", &NativeUserProfile::hiResImageUri);
}

DateTime NativeAchievement::LastReportedDate() const { return FromMilliseconds(lastUpdatedTimestamp); }

// The enums are cast to int because fmt does not format scoped enums by itself. The two image
// addresses are left out of the text.
std::string NativeAchievement::ToString() const {
    return fmt::format(
        "NativeAchievement: id={}, name={}, description={}, xpValue={}, state={}, type={}, "
        "lastUpdatedTimestamp={}, currentSteps={}, totalSteps={}",
        id, name, description, xpValue, static_cast<int>(state), static_cast<int>(type), lastUpdatedTimestamp,
        currentSteps, totalSteps);
}

void NativeAchievement::Describe(engine::TypeBuilder<NativeAchievement>& type) {
    type.Name("NativeAchievement")
        .Field("id", &NativeAchievement::id)
        .Field("name", &NativeAchievement::name)
        .Field("description", &NativeAchievement::description)
        .Field("xpValue", &NativeAchievement::xpValue)
        .Field("state", &NativeAchievement::state)
        .Field("type", &NativeAchievement::type)
        .Field("lastUpdatedTimestamp", &NativeAchievement::lastUpdatedTimestamp)
        .Field("currentSteps", &NativeAchievement::currentSteps)
        .Field("totalSteps", &NativeAchievement::totalSteps)
        .Field("revealedImageUri", &NativeAchievement::revealedImageUri)
        .Field("unlockedImageUri", &NativeAchievement::unlockedImageUri);
}

DateTime NativeScore::Date() const { return FromMilliseconds(timestampMillis); }

std::string NativeScore::ToString() const {
    return fmt::format("NativeScore: score={}, timestampMillis={}, displayScore={}, playerId={}, rank={}", score,
                       timestampMillis, displayScore, playerId, rank);
}

void NativeScore::Describe(engine::TypeBuilder<NativeScore>& type) {
    type.Name("NativeScore")
        .Field("score", &NativeScore::score)
        .Field("timestampMillis", &NativeScore::timestampMillis)
        .Field("displayScore", &NativeScore::displayScore)
        .Field("playerId", &NativeScore::playerId)
        .Field("rank", &NativeScore::rank);
}

// Both empty text and a JSON null give no record, so a caller can treat them alike. A parse error
// leaves as an exception.
template <class T>
std::optional<T> ReadNativeRecord(const std::string& json) {
    if (json.empty()) return std::nullopt;
    const auto value = engine::ParseContent(json);
    if (value.is_null()) return std::nullopt;
    return Read<T>(value);
}

// Records keep the order of the list. An empty list gives an empty vector, but a JSON null throws
// here, unlike in ReadNativeRecord, because it is not an array. One item that fails to read loses
// the whole result.
template <class T>
std::vector<T> ReadNativeRecords(const std::string& json) {
    std::vector<T> records;
    if (json.empty()) return records;
    const auto value = engine::ParseContent(json);
    if (!value.is_array()) throw std::invalid_argument("A list of " + engine::TypeOf<T>().name() + " was expected.");
    for (const auto& item : value) records.push_back(Read<T>(item));
    return records;
}

// The templates are defined in this source and only declared in the header, so each used pair of
// function and type has to be instantiated here. Reading a list of profiles, for example, would
// fail to link until a line is added.
template std::optional<NativeUserProfile> ReadNativeRecord<NativeUserProfile>(const std::string&);
template std::optional<NativeScore> ReadNativeRecord<NativeScore>(const std::string&);
template std::vector<NativeAchievement> ReadNativeRecords<NativeAchievement>(const std::string&);
template std::vector<NativeScore> ReadNativeRecords<NativeScore>(const std::string&);

// RegisterGamesTypes calls this along with adding the settings type; a new record type belongs in
// this list too.
void RegisterNativeRecordTypes(engine::TypeRegistry& types) {
    types.Add<NativeUserProfile>();
    types.Add<NativeAchievement>();
    types.Add<NativeScore>();
}

}  // namespace modules::platform::games
