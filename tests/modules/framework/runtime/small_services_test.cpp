/*
 * Tests three small runtime services: the gate that stops the start where the region is switched
 * off, the list of required A/B data classes, and the settings that identify the application. The
 * gate gets its answer from an A/B service resolved out of a container, so each case builds its
 * own container. The settings come from an installed application or from a content asset, through
 * state shared by the process, which makes the order of installs and of the tests matter.
 */
#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/remote_availability_service.h"
#include "modules/framework/runtime/required_ab_data_storage.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::general {
namespace {

using abstraction::IAbTestData;
using abstraction::RemoteAvailabilityAbTestData;

// An A/B service that answers only the region switch.
class RegionAbTest final : public abstraction::IAbTestService {
public:
    // The data object is made once and shared, so each request for test data sees the same switch.
    explicit RegionAbTest(bool enabled) : data_(std::make_shared<RemoteAvailabilityAbTestData>()) {
        data_->IsApplicationEnabled = enabled;
    }
    bool isReady() const override { return true; }
    const std::map<ioc::Type, std::shared_ptr<IAbTestData>>& testsData() const override { return tests_; }
    void SetTestsData(std::map<ioc::Type, std::shared_ptr<IAbTestData>> value) override { tests_ = std::move(value); }
    bool shouldUseTestUrl() const override { return false; }
    void SetShouldUseTestUrl(bool) override {}
    std::shared_ptr<abstraction::IAbTestManifestModel> remoteManifestModel() const override { return nullptr; }
    std::string GetDefaultGroupName() override { return "default"; }
    std::string currentGroupName() const override { return "default"; }
    std::shared_ptr<IAbTestData> GetTestData(ioc::Type) override { return data_; }
    std::shared_ptr<abstraction::IAbTestServiceData> LoadServiceData() override { return nullptr; }
    void SetManifest(std::shared_ptr<abstraction::IAbTestManifestModel>, std::string, abstraction::JsonText,
                     std::string) override {}
    void ResetAbTestData() override {}
    // Gives the type registry the class's name and its base, the interface to which the containers
    // below bind it.
    static void Describe(engine::TypeBuilder<RegionAbTest>& type) {
        type.Name("RegionAbTest").Base<abstraction::IAbTestService>();
    }

private:
    std::shared_ptr<RemoteAvailabilityAbTestData> data_;
    std::map<ioc::Type, std::shared_ptr<IAbTestData>> tests_;
};

TEST(RemoteAvailabilityService, StopsTheStartWhenTheRegionIsSwitchedOff) {
    auto& types = engine::Types();
    abstraction::RegisterAbstractionTypes(types);
    RegisterRuntimeTypes(types);
    types.Add<RegionAbTest>();
    RemoteAvailabilityService gate;
    // The counters run on through all three cases: completed goes 1, 2 and stays at 2, while
    // failed moves only in the last case.
    int completed = 0, failed = 0;
    const auto complete = [&] { ++completed; };
    const auto fail = [&](initialization_queue::IInitializableService&,
                          initialization_queue::InitializationStatus status) {
        EXPECT_EQ(status, initialization_queue::InitializationStatus::Failed);
        ++failed;
    };

    // Without any A/B service there is nothing to forbid the start, so the gate completes.
    ioc::ServiceContainer empty;
    gate.InitializeService(empty, complete, fail);
    EXPECT_EQ(completed, 1);

    ioc::ServiceContainer open;
    ioc::CreateService<RegionAbTest>(open, std::make_shared<RegionAbTest>(true))
        .BindTo<abstraction::IAbTestService>()
        .AsSingleton();
    // The service is present and its switch is on, which completes just as a missing service does.
    gate.InitializeService(open, complete, fail);
    EXPECT_EQ(completed, 2);

    ioc::ServiceContainer closed;
    ioc::CreateService<RegionAbTest>(closed, std::make_shared<RegionAbTest>(false))
        .BindTo<abstraction::IAbTestService>()
        .AsSingleton();
    engine::log::SetDebugEnabled(true);
    {
        // The expected error lives only as long as this block, so it covers the refusal and none
        // of the checks after it.
        testsupport::ExpectedError refused("Application is not allowed to run");
        gate.InitializeService(closed, complete, fail);
    }
    engine::log::SetDebugEnabled(false);
    // A refusal reports through fail alone; calling complete as well would let the start go on and
    // raise this to 3.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(failed, 1);
}

// The storage keeps class names as text and turns them into types only when asked, so a name can
// stand in the list without a class behind it.
TEST(RequiredAbDataStorage, KeepsEachDataClassOnceAndResolvesThem) {
    abstraction::RegisterAbstractionTypes(engine::Types());
    RequiredAbDataStorage storage;
    const auto& region = engine::TypeOf<RemoteAvailabilityAbTestData>();
    storage.AddTestData(region);
    storage.AddTestData(region);
    // Written straight into the list, past AddTestData, because no registered type bears this
    // name.
    storage.requiredAbDataClasses.push_back("Nowhere.Data");
    ASSERT_EQ(storage.requiredAbDataClasses.size(), 2u);
    // The result runs parallel to the list of names: an unknown name gives a null entry in its
    // place instead of being skipped, so callers have to check each entry.
    const auto resolved = storage.GetAllTestDataTypes();
    EXPECT_EQ(resolved[0], &region);
    EXPECT_EQ(resolved[1], nullptr);
    // Removal takes out only the entry of the given type and leaves the unresolvable name alone.
    storage.RemoveTestData(region);
    EXPECT_EQ(storage.requiredAbDataClasses, std::vector<std::string>{"Nowhere.Data"});
}

}  // namespace
}  // namespace modules::general

namespace modules::general {
namespace {

// First: once a test loads the settings asset, it stays cached for the process.
TEST(TargetSettings, TheApplicationAloneIsEnough) {
    // The folder holds no settings asset, so whatever is answered below comes without one.
    testsupport::ContentFolder content;
    auto empty = content.Open();
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, empty.get());
    engine::ApplicationInfo application;
    application.identifier = "org.brakkon.game";
    // The application has to outlive this install, which is handed its address; as the later
    // local, the install is destroyed first.
    const engine::ScopedInstall applicationInstalled(&TargetSettings::UseApplication, &application);
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "org.brakkon.game");
    // The company is not filled in above, and reading it without an asset still gives a value
    // instead of throwing.
    EXPECT_EQ(TargetSettings::ApplicationCompany(), "");
}

TEST(TargetSettings, ReadsTheStoreIdentityFromTheContent) {
    // The asset names its class in "$type", so the types have to be registered before it is
    // loaded.
    engine::RegisterResourceTypes(engine::Types());
    RegisterRuntimeTypes(engine::Types());
    testsupport::ContentFolder content;
    auto empty = content.Open();
    engine::Resources::SetCurrent(empty.get());
    // With neither an application nor an asset there is no identity to give, and the read throws.
    // The failure is not remembered: once the asset exists, the same call below succeeds.
    EXPECT_THROW(TargetSettings::ApplicationIdentifier(), InvalidOperationError);
    content.Write("TargetSettings.json", R"({"$type": "TargetSettings", "applicationStoreIdentifier": "id42",
        "androidSettings": {"applicationIdentifier": "com.example.racer", "versionName": "1.4.2"}})");
    // The folder is opened again after the file is written, and from the next line on lookups go
    // to this new content instead of the empty one.
    auto resources = content.Open();
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, resources.get());
    // The identifier and the version name come from the nested androidSettings, while the store
    // identifier stands at the top level of the asset.
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.example.racer");
    EXPECT_EQ(TargetSettings::VersionName(), "1.4.2");
    EXPECT_EQ(TargetSettings::ApplicationStoreIdentifier(), "id42");
    // The asset does not mention the internal settings, so this flag keeps its default.
    EXPECT_FALSE(TargetSettings::InternalSettings().shouldUseInternalSettingsForLocalBuild);

    // The application's own identity wins over the asset's; the rest of the asset stays.
    engine::ApplicationInfo application;
    application.identifier = "org.brakkon.game";
    application.name = "Brakkon";
    application.version = "2.0.1";
    // The asset has already been read by now, yet installing the application still changes the
    // answers, so the identity is not fixed by the first read.
    const engine::ScopedInstall applicationInstalled(&TargetSettings::UseApplication, &application);
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "org.brakkon.game");
    EXPECT_EQ(TargetSettings::ApplicationName(), "Brakkon");
    EXPECT_EQ(TargetSettings::VersionName(), "2.0.1");
    // The application above sets no store identifier, so this still comes from the asset.
    EXPECT_EQ(TargetSettings::ApplicationStoreIdentifier(), "id42");
}

}  // namespace
}  // namespace modules::general
