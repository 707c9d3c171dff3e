// The A/B and sampling services brought up by the start-up queue from a configuration that names them as content
// does, against an A/B server on loopback, reporting through the real analytics manager.
#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/types/type_info.h"
#include "modules/analytics/abtest/sampling_service.h"
#include "modules/analytics/core/analytics_core_types.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/initialization_queue_configuration.h"
#include "tests/modules/analytics/abtest/ab_test_fixture.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/framework/startup/queue_configuration.h"

namespace modules::abtest {
namespace {

using namespace testing_support;
namespace queue = general::initialization_queue;

// Every draw in this start is certain, so the seed of 1 does not matter: 100 percent of players
// enter the test, group A takes all of them, and the sampling drop percent is 0. The values, the
// sampling table and the two join events can therefore be compared exactly.
TEST(AbTestModuleQueue, BringsUpTheServicesInOrderAndReportsThroughTheAnalyticsManager) {
    RegisterTestTypes();
    analytics::RegisterAnalyticsCoreTypes(engine::Types());
    testsupport::HttpTestLoop loop;
    loop.server().Get("/v2/android/brakkon.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"q-1\"");
        response.set_content(R"({
            "config": {"Version": "3", "Data": {"SamplingTestDataPerModule": {
                "Modules.Keeping.AnalyticsBackEnd": {"SamplingDropPercent": 0, "SamplingDropEvents": ["level_start"]}}}},
            "ab_test": {"percent": 100, "data": {"A": {"distributionPercent": 100, "X": 4}}}})",
                             "application/json");
    });
    loop.StartServer();
    StoredState state;
    engine::Random random(1);
    // The generator is declared before its installation, so it is still alive when the
    // installation is undone at the end of the test.
    const engine::ScopedInstall abTestRandomInstalled(&AbTestRandom::Use, &random);

    auto settings = std::make_shared<AbTestServiceSettings>();
    settings->Endpoint = loop.Url("/v2");
    settings->ProjectName = "brakkon";
    auto sampling = std::make_shared<general::abstraction::ModulesSamplingAbTestData>();
    auto tuning = std::make_shared<TuningTestData>();
    // The service fills these same objects, so the test keeps its pointers and reads the results
    // from them after the start.
    settings->SetTestData({sampling, tuning});
    general::Services::CreateServiceSingleton<IAbTestServiceSettings>(
        std::static_pointer_cast<IAbTestServiceSettings>(settings));

    // The sampling service is named ahead of the A/B service although it takes its table from it.
    // The events checked at the end still show the A/B join first.
    const auto configuration = testsupport::QueueOf(
        {"Modules.AbTest.SamplingService", "Modules.AbTest.AbTestService", "Modules.Analytics.AnalyticsManager"});
    queue::InitializationQueue startUp(general::Services::Container());
    bool complete = false;
    startUp.SetOnComplete([&] { complete = true; });
    startUp.SetOnError([](const general::ioc::Object&, queue::InitializationStatus status) {
        ADD_FAILURE() << "a service failed to start: " << static_cast<int>(status);
    });
    startUp.Apply(configuration);
    // The server answers from outside the frames, so the loop has to keep running until the
    // callback comes. The limit of 5.0 turns a start that hangs into a failed assertion on the
    // next line.
    loop.RunUntil([&] { return complete; }, 5.0);
    ASSERT_TRUE(complete);

    EXPECT_EQ(tuning->X, 4);
    ASSERT_EQ(sampling->SamplingTestDataPerModule.size(), 1u) << "the manifest's table replaces the default one";
    const auto samplingService = general::Services::EventsSamplingService();
    ASSERT_NE(samplingService, nullptr);
    EXPECT_FALSE(samplingService->IsBlockingEventsEnabledForModule("Modules.Keeping.AnalyticsBackEnd"));
    // The list of dropped events and the decision to block are separate answers. With a drop
    // percent of 0 the back end is not blocked, yet its list still holds level_start from the
    // manifest.
    EXPECT_EQ(samplingService->FindBlockedEventsListForModule("Modules.Keeping.AnalyticsBackEnd"),
              (std::vector<std::string>{"level_start"}));

    // With no processor yet, the manager holds the events in the order they were reported.
    const auto manager = std::dynamic_pointer_cast<analytics::AnalyticsManager>(general::Services::AnalyticsManager());
    // The cast gives access to the held events. A null result must end the test here, since the
    // next lines dereference the manager.
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> names;
    for (const auto& event : manager->events()) names.push_back(event.eventName);
    EXPECT_EQ(names, (std::vector<std::string>{"ab_test_join", "analytics_join"}));
    // The comparison of names above does not stop the test when it fails, so the size is asserted
    // before elements 0 and 1 are read.
    ASSERT_EQ(manager->events().size(), 2u);
    EXPECT_EQ(manager->events()[0].parameters[1], (std::pair<std::string, std::string>{"af_param_group", "A"}));
    EXPECT_EQ(manager->events()[1].parameters,
              (general::abstraction::EventParameters{{"module_name", "Modules.Keeping.AnalyticsBackEnd"}}));
    // The stored cache is one text, so the offsets of the two names show the order in which the
    // events were saved.
    const auto held = state.Text(analytics::AnalyticsManager::AnalyticsEventCache);
    EXPECT_LT(held.find("ab_test_join"), held.find("analytics_join"));
}

}  // namespace
}  // namespace modules::abtest
