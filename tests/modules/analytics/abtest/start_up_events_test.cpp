// The module services of the start-up queue together, from the analytics manager to sampling, against an A/B
// server on loopback and the desktop's stand-in SDKs: what they report reaches the events file, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "desktop/standins/analytics/events_file.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/base/scoped_install.h"
#include "engine/types/type_info.h"
#include "modules/analytics/backends/ad_revenue_tracker.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/analytics/backends/kv_adjust_manager.h"
#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/analytics/core/analytics_processor.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/initialization_queue_configuration.h"
#include "modules/platform/native_library.h"
#include "tests/modules/analytics/abtest/ab_test_fixture.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/framework/startup/queue_configuration.h"
#include "tests/support/temporary_folder.h"

namespace modules::abtest {
namespace {

using namespace testing_support;
namespace queue = general::initialization_queue;

// The name of each event line of the events file that one service received, in the file's order.
std::vector<std::string> EventNames(const std::filesystem::path& file, const std::string& service) {
    // Taking the kind as part of the prefix leaves out the user property, user id and collection
    // lines that the same service writes to this file.
    std::vector<std::string> names;
    std::ifstream in(file);
    // The two raw strings close around the service, so for "analytics" the prefix is
    // {"service":"analytics","kind":"event","name":" and ends with the quote that opens the name.
    // Its length is therefore the index of the name's first character. Event lines of the
    // attribution SDK carry a token in that place and give no names here.
    const std::string prefix = R"({"service":")" + service + R"(","kind":"event","name":")";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(prefix)) continue;
        const auto start = prefix.size();
        // The name runs up to the next quote, so a name holding an escaped quote would be cut
        // short. If the closing quote were absent, the count would be huge and substr would stop
        // at the line's end.
        names.push_back(line.substr(start, line.find('"', start) - start));
    }
    return names;
}

// Runs four queued services through a real start with a fixed server reply, stepping frames by
// hand, then reads the order of events back from the file. Sampling's decisions are asked of the
// service itself, since a blocked event leaves no line to look for.
TEST(StartUpEvents, TheQueuesServicesReportTheirEventsToTheBackEndsInOrder) {
    RegisterTestTypes();
    analytics::RegisterAnalyticsBackendsTypes(engine::Types());
    platform::NativeLibrary::Install(std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr));
    testsupport::HttpTestLoop loop;
    // The route has to be the address that Endpoint and ProjectName below lead to: /v2 from the
    // one, brakkon from the other. The single group A takes 100 percent, so no other group can be
    // drawn. The two modules get opposite drop percentages, 0 and 100, which the last checks tell
    // apart.
    loop.server().Get("/v2/android/brakkon.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"s-1\"");
        response.set_content(R"({"config": {"Version": "5", "Data": {"SamplingTestDataPerModule": {
                "Modules.Firebase.FirebaseAnalyticsServiceImplementor": {"SamplingDropPercent": 0, "SamplingDropEvents": []},
                "Modules.Adjust.AdjustAnalyticsServiceImplementor": {"SamplingDropPercent": 100, "SamplingDropEvents": ["ab_test_join"]}}}},
            "ab_test": {"percent": 100, "data": {"A": {"distributionPercent": 100}}}})",
                             "application/json");
    });
    loop.StartServer();
    StoredState state;
    engine::Random random(2);
    // The guard is given the address of random, so random is declared first and thereby destroyed
    // after it.
    const engine::ScopedInstall abTestRandomInstalled(&AbTestRandom::Use, &random);
    testsupport::TemporaryFolder folder;
    auto file = std::make_shared<desktop::standins::EventsFile>(folder.path());
    const engine::ScopedInstall sdksInstalled(
        &analytics::PlatformSdks::Use,
        std::make_shared<desktop::standins::AnalyticsSdkStandIn>(file, [] { return "installation-1"; }),
        std::make_shared<desktop::standins::AttributionSdkStandIn>(file, [] { return "attribution-1"; }));
    int quits = 0;
    // A request to quit is counted instead of ending the test process. The counter is captured by
    // reference and so must be declared before the guard.
    const engine::ScopedInstall quitInstalled(&analytics::PlatformSdks::UseQuit, [&] { ++quits; });
    // Both consents must be given before the queue starts the back ends: either facade,
    // initialised without one, logs an error and asks to quit.
    firebase::FirebaseManager::SetUserConsent(true);
    adjust::KvAdjustManager::SetUserConsent(true);

    // Firebase's back end takes a pointer to its settings, and a null one would not do here:
    // without settings the facade drops events, and no join would reach the file.
    const firebase::KvFirebaseSettings firebaseSettings;
    const adjust::KvAdjustSettings adjustSettings;
    general::Services::CreateServiceSingleton<general::abstraction::IAnalyticsManagerSettings>(
        std::static_pointer_cast<general::abstraction::IAnalyticsManagerSettings>(
            std::make_shared<analytics::AnalyticsManagerSettings>(
                std::vector<std::shared_ptr<general::abstraction::IAnalyticsService>>{
                    std::make_shared<firebase::FirebaseAnalyticsServiceImplementor>(&firebaseSettings),
                    std::make_shared<adjust::AdjustAnalyticsServiceImplementor>(adjustSettings)})));
    auto settings = std::make_shared<AbTestServiceSettings>();
    // Together with the project name this must lead to the route registered on the loopback
    // server, or the request finds no reply.
    settings->Endpoint = loop.Url("/v2");
    settings->ProjectName = "brakkon";
    settings->SetTestData({std::make_shared<analytics::AdRevenueAbTestData>(),
                           std::make_shared<general::abstraction::ModulesSamplingAbTestData>()});
    general::Services::CreateServiceSingleton<IAbTestServiceSettings>(
        std::static_pointer_cast<IAbTestServiceSettings>(settings));

    // The A/B service stands before the processor, which gives the test a join that has to be
    // held. Sampling stands last, so its own join comes second in the file.
    const auto configuration =
        testsupport::QueueOf({"Modules.Analytics.AnalyticsManager", "Modules.AbTest.AbTestService",
                              "Modules.Analytics.AnalyticsProcessor", "Modules.AbTest.SamplingService"});
    queue::InitializationQueue startUp(general::Services::Container());
    bool complete = false;
    // Both callbacks are set before Apply, because a service may report its result before its
    // Initialize returns; one raised inside Apply would otherwise go unheard.
    startUp.SetOnComplete([&] { complete = true; });
    startUp.SetOnError([](const general::ioc::Object&, queue::InitializationStatus status) {
        ADD_FAILURE() << "a service failed to start: " << static_cast<int>(status);
    });
    startUp.Apply(configuration);
    // The instance is looked up on each call instead of being kept. The cast is needed to reach
    // FrameStep, and a scheduler of another type would give a null pointer here.
    const auto scheduler = [] { return std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance()); };
    loop.RunUntil(
        [&] {
            // The condition itself drives the game's frames: whenever the loop asks whether
            // start-up is complete, one frame of a sixtieth of a second passes first. Without this
            // step, work waiting for a later frame would never run.
            scheduler()->FrameStep(1.0f / 60, 1.0f / 60);
            return complete;
        },
        10.0);
    ASSERT_TRUE(complete);
    // A few frames more let events that were sent as start-up completed get to the file before it
    // is read.
    for (int frame = 0; frame < 5; ++frame) {
        scheduler()->FrameStep(1.0f / 60, 1.0f / 60);
        loop.Frame();
    }
    EXPECT_EQ(quits, 0);

    // Held until the processor was up, the join goes out first, then sampling's join of the one back end that is
    // not sampled out; the game tracker's session follows.
    const auto names = EventNames(file->path(), "analytics");
    // Stops the test when there are fewer than two names, since begin() + 2 below would then lie
    // past the end.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
              (std::vector<std::string>{"ab_test_join", "analytics_join"}));
    // Counted over the whole list, so a second join that came later than the first two names would
    // be noticed as well.
    EXPECT_EQ(std::count(names.begin(), names.end(), "analytics_join"), 1);
    const auto sampling = general::Services::EventsSamplingService();
    ASSERT_NE(sampling, nullptr);
    // The answers follow the server's reply: a drop percentage of 100 blocks Adjust, and 0 leaves
    // Firebase open.
    EXPECT_TRUE(sampling->IsBlockingEventsEnabledForModule("Modules.Adjust.AdjustAnalyticsServiceImplementor"));
    EXPECT_FALSE(sampling->IsBlockingEventsEnabledForModule("Modules.Firebase.FirebaseAnalyticsServiceImplementor"));
}

}  // namespace
}  // namespace modules::abtest
