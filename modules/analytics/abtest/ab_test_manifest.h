#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/framework/abstraction/contracts_ab_testing.h"

namespace modules::abtest {

using general::abstraction::JsonText;
// Test data objects in the order they were registered, each under its own class.
using OrderedTestsData = std::vector<std::pair<general::ioc::Type, std::shared_ptr<general::abstraction::IAbTestData>>>;

// The manifest can fill test data objects, in their order: the remote configuration first, then the player's group
// over it.
class IAbTestManifest {
public:
    virtual ~IAbTestManifest() = default;
    virtual void PopulateTestsData(const OrderedTestsData& testsData) = 0;
};

// The player's own copy of the A/B manifest: the remote configuration last merged and, for a player who joined a
// test, the group and its values as they were at joining ("hardcoded": no group).
class AbTestManifest final : public IAbTestManifest, public general::abstraction::IAbTestManifestInfo {
public:
    static constexpr std::string_view FormatVersion = "2.0";
    static constexpr std::string_view DefaultGroupName = "hardcoded";

    std::optional<std::string> ETag;
    std::optional<std::string> RemoteConfigVersion;
    std::optional<JsonText> RemoteConfigData;  // a JSON object
    std::string AbTestGroupName = std::string(DefaultGroupName);
    std::optional<JsonText> AbTestData;  // a JSON object

    static std::shared_ptr<AbTestManifest> CreateDefault();
    // The version followed by "_default" when there is a remote configuration, else "hardcoded".
    std::string remoteConfigAlias() const;

    // The stored form: "ETag", "RemoteConfigVersion", "RemoteConfigData", "AbTestGroupName", "AbTestData".
    JsonText ToJson() const;
    // Throws std::runtime_error when the text is not a manifest.
    static std::shared_ptr<AbTestManifest> FromJson(std::string_view text);

    void PopulateTestsData(const OrderedTestsData& testsData) override;

    std::string abTestGroupName() const override { return AbTestGroupName; }
    void SetAbTestGroupName(std::string value) override { AbTestGroupName = std::move(value); }
    std::string eTag() const override { return ETag.value_or(""); }
    void SetETag(std::string value) override { ETag = std::move(value); }
};

// Fills one test data object from a JSON object: each member whose name matches a field, in any case, sets that field
// whole; other fields keep their values. A member whose value is not of its field's type is logged and skipped.
void PopulateObject(general::abstraction::IAbTestData& object, std::string_view jsonObject);

// The document's remote configuration: its version and the values given to every test data object.
class RemoteConfigModel final : public general::abstraction::IRemoteConfigModel {
public:
    std::optional<std::string> Version;
    std::optional<JsonText> Data;

    std::string version() const override { return Version.value_or(""); }
    void SetVersion(std::string value) override { Version = std::move(value); }
    JsonText data() const override { return Data.value_or(""); }
    void SetData(JsonText value) override { Data = std::move(value); }
};

// The test of the remote document: the share of new players who enter it, and its groups by name.
class AbTestDataModel final : public general::abstraction::IAbTestDataModel {
public:
    static constexpr std::string_view TestGroupPercentPropertyName = "distributionPercent";

    std::int32_t Percent = 0;
    std::optional<JsonText> Data;  // one member per group

    std::int32_t percent() const override { return Percent; }
    void SetPercent(std::int32_t value) override { Percent = value; }
    JsonText data() const override { return Data.value_or(""); }
    void SetData(JsonText value) override { Data = std::move(value); }
    // Draws whether the player enters the test and, if so, which group; empty texts when none. A group's share that
    // is not a number throws std::runtime_error.
    std::pair<std::string, JsonText> GetRandomTestData() override;
    // A group's share: its "distributionPercent", 0 (logged) when it has none; a share that is no number throws.
    static std::int32_t GetTestGroupPercent(const std::string& groupName, std::string_view group);
    // The same with none for "no group", and none for a group whose value is not an object.
    std::pair<std::optional<std::string>, std::optional<JsonText>> PickGroup();
};

// The remote document as read: "config" and "ab_test".
class AbTestManifestModel final : public general::abstraction::IAbTestManifestModel {
public:
    std::shared_ptr<RemoteConfigModel> RemoteConfig;
    std::shared_ptr<AbTestDataModel> AbTest;

    std::shared_ptr<general::abstraction::IAbTestDataModel> abTest() const override { return AbTest; }
    void SetAbTest(std::shared_ptr<general::abstraction::IAbTestDataModel> value) override {
        AbTest = std::dynamic_pointer_cast<AbTestDataModel>(value);
    }
    std::shared_ptr<general::abstraction::IRemoteConfigModel> remoteConfig() const override { return RemoteConfig; }
    void SetRemoteConfig(std::shared_ptr<general::abstraction::IRemoteConfigModel> value) override {
        RemoteConfig = std::dynamic_pointer_cast<RemoteConfigModel>(value);
    }

    // A new player's manifest: the group drawn (or "hardcoded") with its values, and the remote configuration.
    std::shared_ptr<AbTestManifest> ToManifest();
    // The names of the groups, in the document's order.
    std::vector<std::string> GroupNames() const;

    // The document form; FromJson throws std::runtime_error on members of the wrong kind.
    JsonText ToJson() const;
    static std::shared_ptr<AbTestManifestModel> FromJson(std::string_view text);
};

}  // namespace modules::abtest
