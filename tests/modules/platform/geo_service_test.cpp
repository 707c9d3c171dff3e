#include "modules/platform/geo_service.h"

#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/statistics_manager.h"
#include "tests/modules/analytics/support/hostile_server.h"
#include "tests/modules/platform/web_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::platform {
namespace {

class GeoServiceTest : public WebServiceTest {
protected:
    GeoServiceTest() : WebServiceTest("geo", "VGVzdEtleUZvckdlbw==") {
        server.Get("/geo", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            authorization = request.get_header_value("Authorization");
            response.status = status;
            response.set_content(body, "application/json");
        });
        Start();
    }

    // Runs the service as the start-up queue does and tells how it ended: "complete", or the status it reported.
    std::string Run(general::ioc::ServiceContainer& container) {
        std::string ended = "waiting";
        geo.InitializeService(
            container, [&] { ended = "complete"; },
            [&](general::initialization_queue::IInitializableService&, InitializationStatus status) {
                ended = status == InitializationStatus::Warning ? "warning" : "failed";
            });
        Settle();
        return ended;
    }
    general::ioc::ServiceContainer& WithStatistics() {
        general::ioc::CreateService<general::StatisticsManager>(container, statistics)
            .BindTo<general::IStatisticsManager>()
            .AsSingleton();
        return container;
    }

    GeoService geo;
    general::ioc::ServiceContainer container;
    std::shared_ptr<general::StatisticsManager> statistics = std::make_shared<general::StatisticsManager>();
    int requests = 0;
    std::string authorization;
    int status = 200;
    std::string body = R"({"status": "SUCCESS", "place": {"address": {"city": "Lviv", "country": "Ukraine",
        "country_code": "Ua", "postcode": "79000", "state": ""}, "latitude": 49.84, "longitude": 24.03}})";
};

TEST_F(GeoServiceTest, ASuccessfulAnswerStoresTheCountryCodeAsItComesAndIsNotAskedAgain) {
    EXPECT_EQ(Run(WithStatistics()), "complete");
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(authorization, "Basic VGVzdEtleUZvckdlbw==");
    EXPECT_EQ(settings.GetString("country_code", ""), "Ua");

    GeoService again;
    bool found = false;
    again.Initialize(*statistics, [&](bool result) { found = result; });
    EXPECT_TRUE(found);
    EXPECT_EQ(requests, 1);
}

// The lookup goes out as the start begins and its answer waits for the service's turn; with a code already stored,
// nothing goes out ahead either.
TEST_F(GeoServiceTest, ALookupSentAheadIsTheOneItsTurnReads) {
    geo.SendOutsideRequest();
    Settle();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(settings.GetString("country_code", ""), "") << "nothing is stored before the service's turn";
    EXPECT_EQ(Run(WithStatistics()), "complete");
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(settings.GetString("country_code", ""), "Ua");

    GeoService again;
    again.SendOutsideRequest();
    Settle();
    EXPECT_EQ(requests, 1);
}

TEST_F(GeoServiceTest, AnAnswerWithoutACountryOrAFailedOneStoresNothing) {
    struct Case {
        int status;
        std::string body;
        const char* ended;
    };
    const Case cases[] = {
        {200, R"({"status": "NOT_FOUND"})", "complete"},
        {200, R"({"status": 2})", "complete"},
        {200, R"({"status": "SUCCESS"})", "complete"},
        {200, "not json", "complete"},
        {500, "", "warning"},
    };
    WithStatistics();
    for (const Case& one : cases) {
        status = one.status;
        body = one.body;
        EXPECT_EQ(Run(container), one.ended) << one.body;
        EXPECT_EQ(settings.GetString("country_code", ""), "") << one.body;
    }
}

TEST_F(GeoServiceTest, OfflineOrWithoutStatisticsTheQueueHearsWhyAndNothingIsAsked) {
    general::ioc::ServiceContainer empty;
    EXPECT_EQ(Run(empty), "failed");
    Device().SetNetworkStatus(0);
    EXPECT_EQ(Run(WithStatistics()), "warning");
    EXPECT_EQ(requests, 0);
    Device().SetNetworkStatus(2);

    testsupport::ExpectedError expected("Network exception");
    client->SetNetworkCut(true);
    EXPECT_EQ(Run(container), "warning");
}

TEST_F(GeoServiceTest, AHostileServerLeavesTheStartGoingOnWithoutACountry) {
    using testsupport::HostileServer;
    auto& withStatistics = WithStatistics();
    for (const auto behaviour : HostileServer::kEveryBehaviour) {
        HostileServer hostile(behaviour);
        RouteTo(hostile.Url());
        // A deep body is an answer (200) that does not read; the others are no answer at all.
        const bool answered = behaviour == HostileServer::Behaviour::DeepBody;
        std::optional<testsupport::ExpectedError> expected;
        if (!answered) expected.emplace("Network exception");
        EXPECT_EQ(Run(withStatistics), answered ? "complete" : "warning") << HostileServer::Name(behaviour);
        EXPECT_EQ(settings.GetString("country_code", ""), "") << HostileServer::Name(behaviour);
    }
}

}  // namespace
}  // namespace modules::platform
