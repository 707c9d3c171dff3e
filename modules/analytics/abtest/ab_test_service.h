#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "modules/analytics/abtest/ab_test_manifest.h"
#include "modules/analytics/abtest/api_client.h"
#include "modules/framework/startup/initializable_service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace modules::abtest {

enum class AbTestServiceStatus { None = 0, Starting = 1, Ready = 2 };

// What the A/B service is started with: the test data objects, the manifest's time-out and how to ask for it.
class IAbTestServiceSettings {
public:
    virtual ~IAbTestServiceSettings() = default;
    virtual std::int32_t manifestRequestingTimeout() const = 0;
    virtual const OrderedTestsData& testsData() const = 0;
    virtual std::shared_ptr<IApiClient> CreateApiClient() = 0;

    static void Describe(engine::TypeBuilder<IAbTestServiceSettings>& type);
};

// The settings the game registers before the start-up queue runs.
class AbTestServiceSettings final : public IAbTestServiceSettings {
public:
    // The required test data of the content's settings asset are added, one new object per listed class.
    AbTestServiceSettings();
    explicit AbTestServiceSettings(std::string testManifestAssetPath);

    std::string Endpoint;  // the A/B server's address, from the services file; empty: its in-process stand-in
    std::string ProjectName;
    std::int32_t ManifestRequestingTimeout = 3;  // seconds; 0 or less: none
    general::abstraction::AndroidTarget StoreTarget = general::abstraction::AndroidTarget::GooglePlay;
    std::shared_ptr<general::abstraction::IEventLogger> EventLogger;

    std::int32_t manifestRequestingTimeout() const override { return ManifestRequestingTimeout; }
    const OrderedTestsData& testsData() const override { return testsData_; }
    // Stores each object under its own class, replacing one stored under that class before.
    void SetTestData(const std::vector<std::shared_ptr<general::abstraction::IAbTestData>>& objects);
    std::vector<std::shared_ptr<general::abstraction::IAbTestData>> TestData() const;
    std::shared_ptr<IApiClient> CreateApiClient() override;

private:
    void AddRequiredTestData();

    OrderedTestsData testsData_;
    std::optional<std::string> testManifestAssetPath_;
};

// The player's A/B state as stored: the format version and the local manifest.
class AbTestServiceData final : public general::abstraction::IAbTestServiceData {
public:
    std::string manifestVersion() const override { return manifestVersion_; }
    void SetManifestVersion(std::string value) override { manifestVersion_ = std::move(value); }
    JsonText manifestData() const override { return manifestData_; }
    void SetManifestData(JsonText value) override { manifestData_ = std::move(value); }
    bool isModified() const override { return modified_; }
    std::shared_ptr<general::abstraction::IAbTestManifestInfo> GetManifestInfo() override;
    void SetModified() override { modified_ = true; }

    // {"ManifestVersion": ..., "ManifestData": {...}}
    std::string ToJson() const;
    static std::shared_ptr<AbTestServiceData> FromJson(std::string_view text);

private:
    std::string manifestVersion_;
    JsonText manifestData_;
    bool modified_ = false;
};

// The game's and the modules' remotely tuned values. At start it obtains the player's manifest (within its
// time-out), fills every registered test data object in place from it and becomes ready, whatever the request did;
// from then on anyone asks it for an object by class.
class AbTestService final : public general::abstraction::IAbTestService,
                            public general::initialization_queue::IInitializableService {
public:
    static constexpr std::string_view AbServiceDataStorage = "ab_service_data_storage";
    static constexpr std::string_view TestUrlToggleState = "test_url_toggle_state";
    static constexpr std::string_view AbConfigTemplatePath = "ab_config_template.json";

    AbTestService() = default;

    bool isReady() const override { return status_ == AbTestServiceStatus::Ready; }
    AbTestServiceStatus status() const { return status_; }
    const std::map<general::ioc::Type, std::shared_ptr<general::abstraction::IAbTestData>>& testsData() const override;
    void SetTestsData(std::map<general::ioc::Type, std::shared_ptr<general::abstraction::IAbTestData>> value) override;
    bool shouldUseTestUrl() const override;
    void SetShouldUseTestUrl(bool value) override;
    std::shared_ptr<general::abstraction::IAbTestManifestModel> remoteManifestModel() const override;
    std::string GetDefaultGroupName() override { return std::string(AbTestManifest::DefaultGroupName); }
    std::string currentGroupName() const override { return currentGroupName_; }
    // Throws InvalidOperationError before the service is ready, and std::out_of_range for a class not registered.
    std::shared_ptr<general::abstraction::IAbTestData> GetTestData(general::ioc::Type type) override;
    using IAbTestService::GetTestData;
    std::shared_ptr<general::abstraction::IAbTestServiceData> LoadServiceData() override;
    void SetManifest(std::shared_ptr<general::abstraction::IAbTestManifestModel> model, std::string groupName,
                     JsonText groupData, std::string eTag) override;
    void ResetAbTestData() override;

    void InitializeService(
        general::ioc::IServiceContainer& container, std::function<void()> onComplete,
        std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)> onError)
        override;
    // Starts and, once the manifest is applied or the request has failed, calls back on the main thread.
    void Initialize(std::shared_ptr<IAbTestServiceSettings> settings, std::function<void()> callback);

    // Raised after every initialisation, on the main thread.
    static engine::Signal<>& OnAbTestServiceInitialized();
    static std::shared_ptr<AbTestService> Instance();

    // Appends the merged JSON of the objects to a text file, for checking a manifest's template.
    static void DumpTestsData(const std::string& path,
                              const std::vector<std::shared_ptr<general::abstraction::IAbTestData>>& objects);

    static void Describe(engine::TypeBuilder<AbTestService>& type);

private:
    engine::Task<void> InitializeAsync(std::shared_ptr<IAbTestServiceSettings> settings);
    void SaveServiceData(const AbTestServiceData& data);

    AbTestServiceStatus status_ = AbTestServiceStatus::None;
    OrderedTestsData orderedTestsData_;
    std::map<general::ioc::Type, std::shared_ptr<general::abstraction::IAbTestData>> testsData_;
    std::shared_ptr<IApiClient> apiClient_;
    std::shared_ptr<AbTestManifestModel> remoteManifestModel_;
    std::string currentGroupName_;
    std::function<void()> onComplete_;
};

// The project name's rules: it becomes part of the manifest's address.
struct AbTestServiceUtils {
    // Every character but letters, digits, "_" and "-" becomes "_".
    static std::string FormatProjectName(std::string_view name);
    static bool IsValidProjectName(std::string_view name);
};

}  // namespace modules::abtest
