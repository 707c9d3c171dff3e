// The platform's module services, brought up by the start-up queue by the names the content's configuration uses,
// against a real server for the true time and the in-process answers of the other outside services.
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/runtime/statistics_manager.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/startup_types.h"
#include "modules/platform/module_service.h"
#include "modules/platform/platform_contracts.h"
#include "modules/platform/platform_types.h"
#include "tests/modules/framework/startup/queue_configuration.h"
#include "tests/modules/platform/web_fixture.h"

namespace modules::platform {
namespace {

using general::initialization_queue::InitializationQueue;

// Joins two kinds of outside answer: the time comes over HTTP from the server of the base fixture,
// while "geo" and "storePage" are answered inside the process through the client.
class PlatformServicesQueueTest : public WebServiceTest {
protected:
    PlatformServicesQueueTest() : WebServiceTest("serverTime") {
        // The queue is later given services as names in text, so the types behind those names have
        // to be in the registry before a test applies a configuration.
        auto& types = engine::Types();
        general::ioc::RegisterIocTypes(types);
        general::abstraction::RegisterAbstractionTypes(types);
        general::RegisterStartupTypes(types);
        RegisterPlatformTypes(types);
        // The body is a bare JSON string, quotes included, and its fraction .250 has to come back
        // as 250 milliseconds in the test.
        server.Get("/v1/info/time", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("\"2026-12-28T20:00:00.250Z\"", "application/json");
        });
        Start();
        client->RegisterStandIn("geo", [](const engine::net::HttpRequest&) {
            engine::net::HttpResponse response;
            response.status = 200;
            // The country code nested in this answer is what the test later finds in the settings
            // under country_code.
            response.body = R"({"status": "SUCCESS", "place": {"address": {"country_code": "PT"}}})";
            return response;
        });
        // A page with no content still counts as an answer: the test expects the queue to complete
        // without reporting an error.
        client->RegisterStandIn("storePage", [](const engine::net::HttpRequest&) {
            engine::net::HttpResponse response;
            response.status = 200;
            response.body = "<html></html>";
            return response;
        });
    }
};

TEST_F(PlatformServicesQueueTest, ThePlatformServicesComeUpInTheirOrderAndDoTheirWork) {
    general::ioc::ServiceContainer container;
    InitializationQueue queue(container);
    std::vector<std::string> started;
    // Names are noted when the queue announces a service before its initialization, so the list
    // shows the order of starting and not the order of finishing.
    auto connection = queue.onServicePreInit().Connect(
        [&](const general::ioc::Object& service) { started.emplace_back(service.type()->shortName()); });
    bool complete = false;
    queue.SetOnComplete([&] { complete = true; });
    // Both handlers are set before Apply, so an outcome reported during that call is heard too. A
    // failing service is named in the test's output.
    queue.SetOnError([](const general::ioc::Object& service, InitializationStatus status) {
        ADD_FAILURE() << service.type()->shortName() << " failed with " << static_cast<int>(status);
    });
    // The list is deliberately out of step with the expected order: NotificationManager is given
    // first and comes up last, so the order checked below cannot come from this list.
    queue.Apply(
        testsupport::QueueOf({"Modules.General.NotificationManager", "Modules.General.GeoService",
                              "Modules.General.InAppUpdateChecker", "Modules.General.AndroidAutoRotationLockService",
                              "Modules.General.StatisticsManager", "Modules.General.CheckServerTimeService",
                              "Modules.General.SystemPopupService", "Modules.General.AdvertisingIdentifierService"}));
    Settle();
    // Stops the test here if a service is still pending, since the checks below read results that
    // exist once the services have done their work.
    ASSERT_TRUE(complete);
    EXPECT_EQ(started,
              (std::vector<std::string>{"AdvertisingIdentifierService", "CheckServerTimeService", "SystemPopupService",
                                        "StatisticsManager", "GeoService", "InAppUpdateChecker",
                                        "AndroidAutoRotationLockService", "NotificationManager"}));

    auto time = general::ioc::GetService<IServerTimeChecker>(container);
    ASSERT_NE(time, nullptr);
    // The comparison is exact, so losing the fraction of a second on the way from the server's
    // text would fail here.
    EXPECT_EQ(time->RealUtcTime(), general::DateTime(2026, 12, 28, 20, 0, 0, 250, general::DateTimeKind::Utc));
    EXPECT_EQ(settings.GetString("country_code", ""), "PT");
    EXPECT_NE(general::ioc::GetService<IAdvertisingIdentifier>(container), nullptr);
    EXPECT_NE(general::ioc::GetService<general::abstraction::INotificationManager>(container), nullptr);
}

}  // namespace
}  // namespace modules::platform
