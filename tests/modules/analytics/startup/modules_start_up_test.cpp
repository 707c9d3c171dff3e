// The module services of the platform and analytics brought up by the start-up queue as the game's configuration
// names them, against a server on loopback for the server time and the A/B manifest, with the desktop's stand-ins
// for the device: what the analytics and attribution services are told ends up in the events file, in order.
#include <httplib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "desktop/standins/analytics/events_file.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/base/application.h"
#include "engine/base/game_timers.h"
#include "engine/base/main_thread.h"
#include "engine/base/random.h"
#include "engine/base/scoped_install.h"
#include "engine/net/http_client.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/abtest/ab_test_random.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/analytics/abtest/abtest_types.h"
#include "modules/analytics/backends/ad_revenue_tracker.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/analytics/core/analytics_processor.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/initialization_queue_configuration.h"
#include "modules/framework/startup/startup_types.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/native_library.h"
#include "modules/platform/platform_types.h"
#include "modules/platform/storage/persistent_storage.h"
#include "tests/modules/framework/startup/queue_configuration.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace modules {
namespace {

namespace queue = general::initialization_queue;

// One line of the events file, as service, kind and name: "analytics event session_start".
std::vector<std::string> Summary(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        std::string summary = line.at("service").get<std::string>() + " " + line.at("kind").get<std::string>();
        if (line.contains("name")) summary += " " + line["name"].get<std::string>();
        lines.push_back(summary);
    }
    return lines;
}

// The module services this test brings up, each by its class name.
const std::vector<std::string> kServices{
    "Modules.General.DataStateService",   "Modules.General.Scheduler",    "Modules.General.CheckServerTimeService",
    "Modules.Analytics.AnalyticsManager", "Modules.AbTest.AbTestService", "Modules.Analytics.AnalyticsProcessor",
    "Modules.AbTest.SamplingService"};

// The class names that the game's own start-up configuration binds.
std::vector<std::string> GameBindings() {
    std::ifstream in(testsupport::SourceFolder() / "content" / "InitializationQueueConfiguration.json");
    const auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    std::vector<std::string> names;
    for (const auto& binding : json.at("serviceBindings"))
        names.push_back(binding.at("serviceClass").get<std::string>());
    return names;
}

// A service the game does not bind never starts in the game, however well it starts here: without the processor,
// for one, every event would be held for good and nothing would reach the events file.
TEST(ModulesStartUp, TheGameBindsEveryServiceThatThisStartUpNeeds) {
    const auto bound = GameBindings();
    for (const auto& name : kServices) EXPECT_THAT(bound, ::testing::Contains(name));
}

TEST(ModulesStartUp, TheQueueBringsTheModulesUpAndTheirAnalyticsReachTheEventsFileInOrder) {
    auto& types = engine::Types();
    general::ioc::RegisterIocTypes(types);
    general::RegisterStartupTypes(types);
    general::RegisterRuntimeTypes(types);
    platform::RegisterPlatformTypes(types);
    abtest::RegisterAbTestTypes(types);
    analytics::RegisterAnalyticsBackendsTypes(types);

    testsupport::TemporaryFolder folder;
    engine::ApplicationInfo application;
    application.identifier = "com.example.brakkon";
    application.version = "1.0";
    const engine::ScopedInstall applicationInstalled(&general::TargetSettings::UseApplication, &application);
    engine::storage::SettingsStore store;
    const engine::ScopedInstall storeInstalled(&general::CustomPlayerPrefs::UseStore, &store);
    const engine::ScopedInstall folderInstalled(&vessa::storage::PersistentStorage::UseFolder, folder.path());
    platform::NativeLibrary::Install(std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr));
    auto events = std::make_shared<desktop::standins::EventsFile>(folder.path());
    const engine::ScopedInstall sdksInstalled(
        &analytics::PlatformSdks::Use,
        std::make_shared<desktop::standins::AnalyticsSdkStandIn>(events, [] { return "fid-1"; }),
        std::make_shared<desktop::standins::AttributionSdkStandIn>(events, [] { return "adid-1"; }));
    engine::Random random(7);
    const engine::ScopedInstall abTestRandomInstalled(&abtest::AbTestRandom::Use, &random);

    httplib::Server server;
    server.Get("/v1/info/time", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("\"2026-12-28T20:00:00.000Z\"", "application/json");
    });
    server.Get("/v2/android/brakkon.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"m-1\"");
        response.set_content(R"({"config": {"Version": "1", "Data": {}},
                                 "ab_test": {"percent": 100, "data": {"B": {"distributionPercent": 100}}}})",
                             "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string address = "http://127.0.0.1:" + std::to_string(port);

    {
        engine::MainThreadQueue mainThread;
        engine::GameTimers timers;
        engine::net::HttpClient client(
            engine::net::ServiceTable{{"serverTime", {address, ""}}, {"abTest", {address, ""}}});
        http::HttpEnvironment::Use(&client, &timers);

        // What the game's start-up registers before the queue runs.
        auto abSettings = std::make_shared<abtest::AbTestServiceSettings>();
        abSettings->Endpoint = address + "/v2";
        abSettings->ProjectName = "brakkon";
        abSettings->SetTestData({std::make_shared<analytics::AdRevenueAbTestData>(),
                                 std::make_shared<general::abstraction::ModulesSamplingAbTestData>()});
        general::Services::CreateServiceSingleton<abtest::IAbTestServiceSettings>(
            std::static_pointer_cast<abtest::IAbTestServiceSettings>(abSettings));
        const firebase::KvFirebaseSettings firebaseSettings;
        const adjust::KvAdjustSettings adjustSettings;
        general::Services::CreateServiceSingleton<general::abstraction::IAnalyticsManagerSettings,
                                                  analytics::AnalyticsManagerSettings>(
            std::make_shared<analytics::AnalyticsManagerSettings>(
                std::vector<std::shared_ptr<general::abstraction::IAnalyticsService>>{
                    std::make_shared<firebase::FirebaseAnalyticsServiceImplementor>(&firebaseSettings),
                    std::make_shared<adjust::AdjustAnalyticsServiceImplementor>(adjustSettings)}));

        const auto configuration = testsupport::QueueOf(kServices);
        queue::InitializationQueue startUp(general::Services::Container());
        bool complete = false;
        startUp.SetOnComplete([&] { complete = true; });
        startUp.SetOnError([](const general::ioc::Object& service, queue::InitializationStatus status) {
            ADD_FAILURE() << service.type()->name() << " failed to start: " << static_cast<int>(status);
        });
        startUp.Apply(configuration);
        double now = 0;
        for (int frame = 0; frame < 600 && !complete; ++frame) {
            now += 1.0 / 60;
            client.Poll(now);
            timers.Tick(1.0f / 60, 1.0f / 60);
            mainThread.Drain();
            std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())
                ->FrameStep(1.0f / 60, 1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(complete);
        http::HttpEnvironment::Use(nullptr, nullptr);
    }
    server.stop();
    serving.join();

    // Consent first (no privacy service: the back ends are given it), the attribution SDK starts at once, the
    // analytics SDK once its modules are up with the installation's identity; then the processor is up and the
    // events held since the A/B service joined its group go out ahead of the first session's start.
    std::vector<std::string> expected{"analytics collection", "attribution measurement_consent", "attribution start"};
    // A debug build asks the analytics SDK for its own debug lines once its dependencies are found.
    if (general::CustomDebug::Enable()) expected.push_back("analytics debug_log_level");
    for (const char* line :
         {"analytics user_property kc_uid", "analytics user_property kc_install_date", "analytics user_id",
          "analytics event ab_test_join", "analytics event analytics_join", "analytics event session_start"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(Summary(events->path()), expected);
    EXPECT_FALSE(general::CustomPlayerPrefs::HasKey(analytics::AnalyticsManager::AnalyticsEventCache))
        << "the held events were sent and their list let go";
    EXPECT_FALSE(vessa::storage::PersistentStorage::Get("kc_uid").empty());
}

}  // namespace
}  // namespace modules
