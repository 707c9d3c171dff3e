#pragma once

#include <string>

#include "modules/framework/abstraction/ab_test_data.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The game's constants that an A/B test may change: fuel refill, gem prices, chest speed-ups, interstitial intervals,
// whether the game opens with the subscription offer, auto battle and the mini events switched off. The A/B service
// fills the members that its manifest names; the others keep these defaults. Readers ask for a value when they need
// it, so a manifest that arrives late still counts.
class InGameAbTestData final : public modules::general::abstraction::IAbTestData {
public:
    static void Describe(engine::TypeBuilder<InGameAbTestData>& type);

    float fuelUnitFillTimeSeconds() const { return FuelUnitFillTimeSeconds_; }
    int gemPricePerFuel() const { return GemPricePerFuel_; }
    float chestSecondsPerGem() const { return ChestSecondsPerGem_; }
    float chestSecondsPerRv() const { return ChestSecondsPerRv_; }
    float interstitialIntervalSeconds() const { return InterstitialIntervalSeconds_; }
    float interstitialIdleIntervalSeconds() const { return InterstitialIdleIntervalSeconds_; }
    int dailyGiftRestoreGemPrice() const { return DailyGiftRestoreGemPrice_; }
    bool showStartSubscriptionScreen() const { return ShowStartSubscriptionScreen_; }
    bool autoBattleEnabled() const { return AutoBattleEnabled_; }
    const std::string& disabledMiniEvents() const { return DisabledMiniEvents_; }

private:
    // Named as the manifest names them.
    float FuelUnitFillTimeSeconds_ = 360;
    int GemPricePerFuel_ = 2;
    float ChestSecondsPerGem_ = 300;
    float ChestSecondsPerRv_ = 3600;
    float InterstitialIntervalSeconds_ = 120;
    float InterstitialIdleIntervalSeconds_ = 60;
    int DailyGiftRestoreGemPrice_ = 0;
    bool ShowStartSubscriptionScreen_ = true;
    bool AutoBattleEnabled_ = false;
    std::string DisabledMiniEvents_;  // comma-separated mini-event type names
};

}  // namespace game
