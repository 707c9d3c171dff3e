/*
 * Reads and writes the two JSON forms of the A/B manifest, draws a player's group and copies
 * manifest values into test data objects. The remote document is parsed into a model, the model
 * draws a group and becomes the player's own manifest, and that manifest then fills the registered
 * objects field by field. Nested objects are held as JSON text and parsed again wherever they are
 * used. Structural mistakes in a document throw, while a single value that does not fit its field
 * is only logged.
 */
#include "modules/analytics/abtest/ab_test_manifest.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeindex>

#include "engine/resources/json_reader.h"
#include "engine/types/type_info.h"
#include "engine/types/type_registry.h"
#include "modules/analytics/abtest/ab_test_random.h"
#include "modules/framework/json/json.h"
#include "modules/framework/json/json_described.h"
#include "modules/framework/json/serialization.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::abtest {
namespace {

using Json = nlohmann::ordered_json;
using general::CustomDebug;

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A member found without regard to case, as the configuration's readers match names.
const Json* Member(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    // An exact match wins over one that differs in case, so with both "data" and "Data" present
    // the result does not depend on their order.
    if (const auto exact = object.find(name); exact != object.end()) return &*exact;
    for (const auto& [key, value] : object.items()) {
        if (SameName(key, name)) return &value;
    }
    return nullptr;
}

[[noreturn]] void WrongKind(std::string_view member, std::string_view expected) {
    throw std::runtime_error("The manifest member '" + std::string(member) + "' is not " + std::string(expected) + ".");
}

// A missing member and an explicit null both give none; a value of another kind throws instead of
// being converted.
std::optional<std::string> OptionalText(const Json* value, std::string_view member) {
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) WrongKind(member, "a text");
    return value->get<std::string>();
}

std::optional<JsonText> OptionalObject(const Json* value, std::string_view member) {
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_object()) WrongKind(member, "an object");
    return value->dump();
}

// An integer as the JSON library converts one: a whole number, or a text that holds one.
std::int32_t Integer(const Json& value, std::string_view member) {
    if (value.is_number_integer()) return value.get<std::int32_t>();
    if (value.is_number_float()) {
        // 25.0 is accepted as 25, while 25.5 falls through to the error. The bound is checked
        // before the cast because converting a double outside the target range is undefined.
        const double number = value.get<double>();
        if (std::floor(number) == number && std::abs(number) < 2147483648.0) return static_cast<std::int32_t>(number);
    }
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        std::size_t used = 0;
        try {
            const long number = std::stol(text, &used);
            // The whole text must be consumed, so "25" passes but "25%" stops after two characters
            // and is refused. The range check matters where long is wider than 32 bits.
            if (used == text.size() && number >= INT32_MIN && number <= INT32_MAX)
                return static_cast<std::int32_t>(number);
        } catch (const std::exception&) {
        }
    }
    WrongKind(member, "an integer");
}

// Parses the held text so that it is written as a nested object and not as one escaped string,
// which OptionalObject would refuse on reading.
Json ObjectOrNull(const std::optional<JsonText>& text) { return text ? engine::ParseContent(*text) : Json(nullptr); }
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace

std::shared_ptr<AbTestManifest> AbTestManifest::CreateDefault() { return std::make_shared<AbTestManifest>(); }

// Version "7" with data gives "7_default"; data without a version gives just "_default".
std::string AbTestManifest::remoteConfigAlias() const {
    if (RemoteConfigData) return RemoteConfigVersion.value_or("") + "_default";
    return std::string(DefaultGroupName);
}

JsonText AbTestManifest::ToJson() const {
    Json json = Json::object();
    json["ETag"] = TextOrNull(ETag);
    json["RemoteConfigVersion"] = TextOrNull(RemoteConfigVersion);
    json["RemoteConfigData"] = ObjectOrNull(RemoteConfigData);
    json["AbTestGroupName"] = AbTestGroupName;
    json["AbTestData"] = ObjectOrNull(AbTestData);
    return json.dump();
}

// Missing members are allowed, so "{}" gives the same manifest as CreateDefault. Only a member of
// the wrong kind, or a text that is not an object, throws.
std::shared_ptr<AbTestManifest> AbTestManifest::FromJson(std::string_view text) {
    const Json json = engine::ParseContent(text);
    if (!json.is_object()) WrongKind("manifest", "an object");
    auto manifest = std::make_shared<AbTestManifest>();
    manifest->ETag = OptionalText(Member(json, "ETag"), "ETag");
    manifest->RemoteConfigVersion = OptionalText(Member(json, "RemoteConfigVersion"), "RemoteConfigVersion");
    manifest->RemoteConfigData = OptionalObject(Member(json, "RemoteConfigData"), "RemoteConfigData");
    manifest->AbTestGroupName =
        OptionalText(Member(json, "AbTestGroupName"), "AbTestGroupName").value_or(std::string(DefaultGroupName));
    manifest->AbTestData = OptionalObject(Member(json, "AbTestData"), "AbTestData");
    return manifest;
}

void AbTestManifest::PopulateTestsData(const OrderedTestsData& testsData) {
    for (const auto& [type, object] : testsData) {
        if (!object) continue;
        // The order decides who wins: if the remote configuration sets a field to 5 and the group
        // sets it to 8, the object ends with 8. A field that only the remote configuration names
        // keeps that value.
        if (RemoteConfigData) PopulateObject(*object, *RemoteConfigData);
        if (AbTestData) PopulateObject(*object, *AbTestData);
    }
}

void PopulateObject(general::abstraction::IAbTestData& object, std::string_view jsonObject) {
    // Looks up the object's real class, not the interface. A class that was never described has no
    // known fields, so the object is left as it is.
    const auto* type = engine::Types().Find(std::type_index(typeid(object)));
    if (!type) return;
    // Fields are reached from the start of the complete object, which may differ from the address
    // of its IAbTestData base.
    void* mostDerived = dynamic_cast<void*>(&object);
    const Json values = engine::ParseContent(jsonObject);
    // Goes through the object's fields, not the manifest's members, so a member that matches no
    // field is ignored. One manifest can therefore serve several classes.
    for (const auto* field : general::compact_json::SerializeUtility::GetDeepFields(*type)) {
        const Json* value = Member(values, field->name);
        if (!value) continue;
        namespace cj = general::compact_json;
        const cj::TypePtr fieldType = cj::TypeOfDescribed(*field->type);
        cj::Value parsed;
        try {
            parsed = cj::Json::Deserialize(value->dump(), fieldType);
        } catch (const std::exception&) {
            // A conversion that throws is turned into a null value, so it takes the same warning
            // path as a value of the wrong type. An explicit null in the manifest ends there too.
            parsed = cj::Value();
        }
        if (parsed.isNull() || !cj::JSONParser::Fits(parsed, *fieldType)) {
            // One bad value in a manifest must not cost the other values, nor the service its start.
            CustomDebug::LogWarning("[ABTest] The value of '" + field->name + "' does not fit " + type->name() +
                                    "; its current value is kept.");
            continue;
        }
        cj::FromValueDescribed(*field->type, type->FieldIn(mostDerived, *field), parsed);
    }
}

std::int32_t AbTestDataModel::GetTestGroupPercent(const std::string& groupName, std::string_view group) {
    const Json value = engine::ParseContent(group);
    // The property is matched with exact case here, unlike the members read through Member. A
    // group that is not an object counts as having no share.
    const auto found = value.is_object() ? value.find(TestGroupPercentPropertyName) : value.end();
    if (found == value.end()) {
        CustomDebug::Log("Test group `" + groupName + "` data has no `distributionPercent` property");
        return 0;
    }
    return Integer(*found, TestGroupPercentPropertyName);
}

// Makes two separate draws: the first decides whether the player takes part, the second which
// group. Missing or empty groups return before any draw, so they use up no random numbers.
std::pair<std::optional<std::string>, std::optional<JsonText>> AbTestDataModel::PickGroup() {
    if (!Data) return {};
    const Json groups = engine::ParseContent(*Data);
    if (!groups.is_object() || groups.empty()) return {};
    // The draw runs from 0 to 99, so a Percent of 30 admits draws 0 to 29, 0 admits nobody and 100
    // admits everybody.
    if (AbTestRandom::Percent() >= Percent) return {};
    const int draw = AbTestRandom::Percent();
    struct Group {
        std::string name;
        // Points into the parsed groups, so it is valid only while that local document lives.
        const Json* value;
        std::int32_t percent;
    };
    std::vector<Group> candidates;
    for (const auto& [name, value] : groups.items()) {
        const std::int32_t share = GetTestGroupPercent(name, value.dump());
        // Groups with a zero or negative share can never be drawn, and leaving them out keeps the
        // running sum rising.
        if (share > 0) candidates.push_back({name, &value, share});
    }
    // Smaller shares take the lower draws, and equal shares keep the document's order, so a given
    // draw always picks the same group from the same document.
    std::ranges::stable_sort(candidates, {}, &Group::percent);
    std::int64_t sum = 0;
    for (const auto& group : candidates) {
        sum += group.percent;
        // With shares 50 and 20, sorted to 20 and 50, draws 0 to 19 take the first, 20 to 69 the
        // second, and 70 to 99 no group. Once the sum reaches 100, later groups are out of reach.
        if (draw < sum) {
            return {group.name, group.value->is_object() ? std::optional<JsonText>(group.value->dump()) : std::nullopt};
        }
    }
    return {};
}

std::pair<std::string, JsonText> AbTestDataModel::GetRandomTestData() {
    auto [name, data] = PickGroup();
    return {name.value_or(""), data.value_or("")};
}

std::shared_ptr<AbTestManifest> AbTestManifestModel::ToManifest() {
    auto manifest = std::make_shared<AbTestManifest>();
    if (AbTest) {
        auto [name, data] = AbTest->PickGroup();
        // Without a drawn group the manifest keeps its default group name and no group values.
        // ETag is left unset here in either case.
        if (name) {
            manifest->AbTestGroupName = *name;
            manifest->AbTestData = std::move(data);
        }
    }
    if (RemoteConfig) {
        manifest->RemoteConfigData = RemoteConfig->Data;
        manifest->RemoteConfigVersion = RemoteConfig->Version;
    }
    return manifest;
}

std::vector<std::string> AbTestManifestModel::GroupNames() const {
    std::vector<std::string> names;
    if (!AbTest || !AbTest->Data) return names;
    const Json groups = engine::ParseContent(*AbTest->Data);
    for (const auto& [name, value] : groups.items()) names.push_back(name);
    return names;
}

// Member names differ in case between the two halves: "Version" and "Data" under "config",
// "percent" and "data" under "ab_test". A missing half is written as null, which FromJson reads
// back as missing.
JsonText AbTestManifestModel::ToJson() const {
    Json json = Json::object();
    if (RemoteConfig) {
        json["config"] = {{"Version", TextOrNull(RemoteConfig->Version)}, {"Data", ObjectOrNull(RemoteConfig->Data)}};
    } else {
        json["config"] = nullptr;
    }
    if (AbTest) {
        json["ab_test"] = {{"percent", AbTest->Percent}, {"data", ObjectOrNull(AbTest->Data)}};
    } else {
        json["ab_test"] = nullptr;
    }
    return json.dump();
}

std::shared_ptr<AbTestManifestModel> AbTestManifestModel::FromJson(std::string_view text) {
    const Json json = engine::ParseContent(text);
    if (!json.is_object()) WrongKind("manifest", "an object");
    auto model = std::make_shared<AbTestManifestModel>();
    if (const Json* config = Member(json, "config"); config && !config->is_null()) {
        if (!config->is_object()) WrongKind("config", "an object");
        model->RemoteConfig = std::make_shared<RemoteConfigModel>();
        model->RemoteConfig->Version = OptionalText(Member(*config, "Version"), "config.Version");
        model->RemoteConfig->Data = OptionalObject(Member(*config, "Data"), "config.Data");
    }
    if (const Json* test = Member(json, "ab_test"); test && !test->is_null()) {
        if (!test->is_object()) WrongKind("ab_test", "an object");
        model->AbTest = std::make_shared<AbTestDataModel>();
        // Without a percentage the share stays 0, so nobody enters the test.
        if (const Json* percent = Member(*test, "percent"); percent && !percent->is_null()) {
            model->AbTest->Percent = Integer(*percent, "ab_test.percent");
        }
        model->AbTest->Data = OptionalObject(Member(*test, "data"), "ab_test.data");
    }
    return model;
}

}  // namespace modules::abtest
