/*
 * Lets modules read experiment values without knowing how a group was chosen. The service keeps
 * test data objects in a map keyed by ioc::Type and hands them out by class, while a manifest
 * model pairs the experiment with a remote configuration. A group drawn from the experiment is a
 * name and its JSON text, and SetManifest takes such a name and text together with the model and
 * the eTag. Event sampling is a separate contract that answers by module name.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/framework/ioc/object.h"

// The contracts of A/B testing and event sampling. A JSON object travels as its compact JSON text.
namespace modules::general::abstraction {

// A declaration is enough here, since GetRewardsSettings only names the type inside a vector
// return type. Code that implements or calls that method needs the full definition.
struct RvPlacementAbTestData;

using JsonText = std::string;

// The mark of an A/B test data class: defaults in code, overwritten by the A/B manifest.
class IAbTestData {
public:
    // The only virtual member, and so what makes this class polymorphic: GetTestData<T>() casts
    // down from it with dynamic_pointer_cast, which would not compile otherwise.
    virtual ~IAbTestData() = default;
    static void Describe(engine::TypeBuilder<IAbTestData>& type) {
        type.Name("Modules.General.Abstraction.IAbTestData");
    }
};

class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;
    virtual std::string version() const = 0;
    virtual void SetVersion(std::string value) = 0;
    virtual JsonText data() const = 0;
    virtual void SetData(JsonText value) = 0;
};

class IAbTestDataModel {
public:
    virtual ~IAbTestDataModel() = default;
    virtual std::int32_t percent() const = 0;
    virtual void SetPercent(std::int32_t value) = 0;
    virtual JsonText data() const = 0;
    virtual void SetData(JsonText value) = 0;
    // A group drawn at random: its name and its data.
    virtual std::pair<std::string, JsonText> GetRandomTestData() = 0;
};

class IAbTestManifestInfo {
public:
    virtual ~IAbTestManifestInfo() = default;
    virtual std::string abTestGroupName() const = 0;
    virtual void SetAbTestGroupName(std::string value) = 0;
    virtual std::string eTag() const = 0;
    virtual void SetETag(std::string value) = 0;
};

class IAbTestManifestModel {
public:
    virtual ~IAbTestManifestModel() = default;
    virtual std::shared_ptr<IAbTestDataModel> abTest() const = 0;
    virtual void SetAbTest(std::shared_ptr<IAbTestDataModel> value) = 0;
    virtual std::shared_ptr<IRemoteConfigModel> remoteConfig() const = 0;
    virtual void SetRemoteConfig(std::shared_ptr<IRemoteConfigModel> value) = 0;
};

class IAbTestServiceData {
public:
    virtual ~IAbTestServiceData() = default;
    virtual std::string manifestVersion() const = 0;
    virtual void SetManifestVersion(std::string value) = 0;
    virtual JsonText manifestData() const = 0;
    virtual void SetManifestData(JsonText value) = 0;
    virtual bool isModified() const = 0;
    virtual std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() = 0;
    // Takes no value and has no counterpart that clears the flag, so through this contract
    // isModified can be raised but not lowered.
    virtual void SetModified() = 0;
};

// The A/B test module: the test data objects by class, the manifest and the group the player is in.
class IAbTestService {
public:
    virtual ~IAbTestService() = default;
    virtual bool isReady() const = 0;
    // Returned by reference, so copy the shared_ptr of an object that must outlast a later
    // SetTestsData, which may replace the map's contents.
    virtual const std::map<ioc::Type, std::shared_ptr<IAbTestData>>& testsData() const = 0;
    virtual void SetTestsData(std::map<ioc::Type, std::shared_ptr<IAbTestData>> value) = 0;
    virtual bool shouldUseTestUrl() const = 0;
    virtual void SetShouldUseTestUrl(bool value) = 0;
    virtual std::shared_ptr<IAbTestManifestModel> remoteManifestModel() const = 0;
    virtual std::string GetDefaultGroupName() = 0;
    virtual std::string currentGroupName() const = 0;
    // The test data object of that class.
    virtual std::shared_ptr<IAbTestData> GetTestData(ioc::Type type) = 0;
    // Looks the object up under T's own ioc::Type, then casts it. The result is null both when the
    // lookup gives null and when the object found is not a T, so callers check once for both. The
    // cast has to be dynamic because the A/B interfaces derive virtually from IAbTestData, and a
    // static cast cannot go down from a virtual base.
    template <class T>
    std::shared_ptr<T> GetTestData() {
        return std::dynamic_pointer_cast<T>(GetTestData(ioc::TypeOf<T>()));
    }
    virtual std::shared_ptr<IAbTestServiceData> LoadServiceData() = 0;
    // JsonText is an alias of std::string, so groupName, groupData and eTag share one type and the
    // compiler accepts them in any order. Name before data matches the pair from
    // GetRandomTestData.
    virtual void SetManifest(std::shared_ptr<IAbTestManifestModel> model, std::string groupName, JsonText groupData,
                             std::string eTag) = 0;
    virtual void ResetAbTestData() = 0;

    static void Describe(engine::TypeBuilder<IAbTestService>& type) {
        type.Name("Modules.General.Abstraction.IAbTestService");
    }
};

// Adds no members; it is the type by which the ad manager's abTestData list admits an object.
// Virtual inheritance lets one class implement several of the ad interfaces below and still hold a
// single IAbTestData, without which its conversion to that base would be ambiguous.
class IAdvertisingAbTestData : public virtual IAbTestData {};

class ICrossPromoAdvertisingAbTestData : public virtual IAdvertisingAbTestData {
public:
    virtual std::int32_t xPromoIntersititalPresentationOffset() const = 0;
    virtual void SetXPromoIntersititalPresentationOffset(std::int32_t value) = 0;
    virtual std::int32_t xPromoInterstitialMaxPerDay() const = 0;
    virtual void SetXPromoInterstitialMaxPerDay(std::int32_t value) = 0;
    virtual std::int32_t xPromoFirstInterstitialShowNumber() const = 0;
    virtual void SetXPromoFirstInterstitialShowNumber(std::int32_t value) = 0;
};

class IAbTestRewardSettingsData : public virtual IAdvertisingAbTestData {
public:
    virtual std::vector<RvPlacementAbTestData> GetRewardsSettings() = 0;
};

// Which analytics events a module may drop.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
    virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) = 0;
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) = 0;

    static void Describe(engine::TypeBuilder<IEventsSamplingService>& type) {
        type.Name("Modules.General.Abstraction.IEventsSamplingService");
    }
};

}  // namespace modules::general::abstraction
