#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "modules/advertising/ads/advertising_settings.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/module_records.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The game's ad settings that an A/B test may change: the levels from which interstitials and banners are shown,
// the pauses between interstitials and the inactivity interstitial. The A/B service fills the members its manifest
// names; some switches are kept only so that a manifest may set them. The game defines no per-placement rewarded-video
// settings.
class AdvertisingAbTestData final : public modules::advertising::IInGameAdvertisingAbTestData,
                                    public modules::general::abstraction::IAbTestRewardSettingsData {
public:
    static void Describe(engine::TypeBuilder<AdvertisingAbTestData>& type);

    std::map<modules::general::abstraction::AdModule, float> advertisingAvailabilityEventInfo() const override {
        return advertisingAvailabilityEventInfo_;
    }
    std::int32_t minLevelForBannerShowing() const override { return minLevelForBannerShowing_; }
    std::int32_t minLevelForInterstitialShowing() const override { return minLevelForInterstitialShowing_; }
    float delayBetweenInterstitials() const override { return delayBetweenInterstitials_; }
    bool isNeedShowInactivityInterstitial() const override { return isNeedShowInactivityInterstitial_; }
    float delayBetweenInactivityInterstitials() const override { return delayBetweenInactivityInterstitials_; }
    std::vector<std::string> maxWaterfallKeywords() const override { return maxWaterfallKeywords_; }
    std::vector<modules::general::abstraction::RvPlacementAbTestData> GetRewardsSettings() override { return {}; }

private:
    std::map<modules::general::abstraction::AdModule, float> advertisingAvailabilityEventInfo_{
        {modules::general::abstraction::AdModule::RewardedVideo, 10.0f},
        {modules::general::abstraction::AdModule::Interstitial, 15.0f},
        {modules::general::abstraction::AdModule::Banner, 5.0f}};
    std::int32_t minLevelForInterstitialShowing_ = 0;
    std::int32_t minLevelForBannerShowing_ = 2000;
    float delayBetweenInterstitials_ = 8;
    bool isNeedShowInactivityInterstitial_ = true;
    float delayBetweenInactivityInterstitials_ = 40;
    std::vector<std::string> maxWaterfallKeywords_;
    bool isNeedShowInterstitialAfterResult_ = true;
    bool isNeedShowInterstitialAfterBackground_ = true;
    bool isNeedShowInterstitialBeforeResult_ = false;
    bool isNeedShowSettingsOpenInterstitials_ = false;
    bool isNeedShowSettingsCloseInterstitials_ = false;
    bool isNeedShowGalleryOpenInterstitials_ = false;
    bool isNeedShowGalleryCloseInterstitials_ = false;
    bool isNeedShowInGameRestartInterstitial_ = false;
    bool isNeedShow9ChestInterstitial_ = false;
    bool isNeedShowInterstitialAfterSegment_ = false;
};

}  // namespace game
