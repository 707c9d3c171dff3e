/*
 * Shows the A/B service running on its own, with events turned into log lines and one set of
 * tuning values filled from a manifest. The controller registers its settings first and then
 * starts the service, handing over its own data object. The service writes into that same object,
 * so the completion callback and the controller both see the final values.
 */
#include "modules/analytics/abtest/ab_test_demo.h"

#include "engine/types/type_builder.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::abtest::demo {

std::string AnalyticsService::FormatEvent(const std::string& eventName,
                                          const general::abstraction::EventParameters& parameters) {
    std::string line = "log event '" + eventName;
    if (!parameters.empty()) {
        line += "' (";
        for (const auto& [name, value] : parameters) line += name + " = '" + value + "', ";
        // Drops the ", " left after the last pair, so parameters a=1 and b=2 end as "(a = '1', b =
        // '2')". The non-empty check above guarantees there are two characters to drop.
        line.resize(line.size() - 2);
        line += ")";
    }
    return line;
}

void AnalyticsService::SendEvent(const std::string& eventName,
                                 const general::abstraction::EventParameters& parameters) {
    general::CustomDebug::Log(FormatEvent(eventName, parameters));
}

}  // namespace modules::abtest::demo

namespace modules::abtest::demo::v2 {
namespace {
const char* Text(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string GameTestData::ToString() const {
    return "MinLevelForInterstitialShowing = " + std::to_string(MinLevelForInterstitialShowing) +
           "\nMatchesBetweenInterstitials = " + std::to_string(MatchesBetweenInterstitials) +
           "\nDelayBetweenInterstitials = " + std::to_string(DelayBetweenInterstitials) +
           "\nMinLevelForBannerShowing = " + std::to_string(MinLevelForBannerShowing) +
           "\nAllowsInterstitialAfterResult = " + Text(AllowsInterstitialAfterResult) +
           "\nAllowsInterstitialAfterBackground = " + Text(AllowsInterstitialAfterBackground) +
           "\nAllowsInactivityInterstitial = " + Text(AllowsInactivityInterstitial);
}

// The names given here are what PopulateObject looks for in a manifest. The base and the
// constructor let the settings create the class by type and cast it to IAbTestData.
void GameTestData::Describe(engine::TypeBuilder<GameTestData>& type) {
    type.Name("AbTest.Demo.V2.GameTestData").Base<general::abstraction::IAbTestData>().Constructor<>();
    type.Field("MinLevelForInterstitialShowing", &GameTestData::MinLevelForInterstitialShowing);
    type.Field("MatchesBetweenInterstitials", &GameTestData::MatchesBetweenInterstitials);
    type.Field("DelayBetweenInterstitials", &GameTestData::DelayBetweenInterstitials);
    type.Field("MinLevelForBannerShowing", &GameTestData::MinLevelForBannerShowing);
    // These three flags are described under names that differ from their members, so a manifest
    // must use the "isNeedShow..." form, while ToString prints the member names.
    type.Field("isNeedShowInterstitialAfterResult", &GameTestData::AllowsInterstitialAfterResult);
    type.Field("isNeedShowInterstitialAfterBackground", &GameTestData::AllowsInterstitialAfterBackground);
    type.Field("isNeedShowInactivityInterstitial", &GameTestData::AllowsInactivityInterstitial);
}

DemoController::DemoController() {
    auto settings = std::make_shared<AbTestServiceSettings>();
    settings->ProjectName = "test";
    settings->SetTestData({gameTestData_});
    general::Services::CreateServiceSingleton<IAbTestServiceSettings>(
        std::static_pointer_cast<IAbTestServiceSettings>(settings));
    // The callback holds its own shared pointer to the data, so it stays valid even if the
    // controller is destroyed before the service finishes.
    AbTestService::Instance()->Initialize(settings,
                                          [data = gameTestData_] { general::CustomDebug::Log(data->ToString()); });
}

}  // namespace modules::abtest::demo::v2
