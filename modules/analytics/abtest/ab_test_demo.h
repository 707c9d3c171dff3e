#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_analytics.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// A small example of the A/B module on its own, for trying a manifest out by hand; the game does not use it.
namespace modules::abtest::demo {

// Writes every event to the log instead of sending it anywhere.
class AnalyticsService final : public general::abstraction::IEventLogger {
public:
    void SendEvent(const std::string& eventName, const general::abstraction::EventParameters& parameters) override;
    // The line written for an event.
    static std::string FormatEvent(const std::string& eventName,
                                   const general::abstraction::EventParameters& parameters);
};

}  // namespace modules::abtest::demo

namespace modules::abtest::demo::v2 {

// The kind of values a game tunes by A/B test: when interstitials may show.
struct GameTestData final : general::abstraction::IAbTestData {
    std::int32_t MinLevelForInterstitialShowing = 4;
    std::int32_t MatchesBetweenInterstitials = 3;
    std::int32_t DelayBetweenInterstitials = 60;
    std::int32_t MinLevelForBannerShowing = 2;
    bool AllowsInterstitialAfterResult = false;
    bool AllowsInterstitialAfterBackground = false;
    bool AllowsInactivityInterstitial = false;

    // One line per member, "Name = value".
    std::string ToString() const;
    static void Describe(engine::TypeBuilder<GameTestData>& type);
};

// On creation, registers settings for the project "test" with one GameTestData, starts the process-wide A/B service
// and, once it is ready, logs the values the manifest gave.
class DemoController {
public:
    DemoController();
    const std::shared_ptr<GameTestData>& gameTestData() const { return gameTestData_; }

private:
    std::shared_ptr<GameTestData> gameTestData_ = std::make_shared<GameTestData>();
};

}  // namespace modules::abtest::demo::v2
