/*
 * Registers the settings class and the three default A/B structs with the engine's type system,
 * and works out what a rewarded placement gives at a player level. Each Describe ties a type name
 * to a default constructor, and the A/B ones also tie text names to members. The level lookup only
 * reads the map its controller was built with, so it changes no state.
 */
#include "modules/advertising/ads/advertising_settings.h"

#include <stdexcept>

#include "engine/types/type_builder.h"

namespace modules::advertising {

// Registers no fields, in contrast to the A/B structs below: the values of this class come in
// through its setters.
void AdvertisingManagerSettings::Describe(engine::TypeBuilder<AdvertisingManagerSettings>& type) {
    type.Name("Modules.Advertising.AdvertisingManagerSettings")
        .Base<abstraction::IAdvertisingManagerSettings>()
        .Constructor<>();
}

// The registered base is the general IAbTestData, not the narrower interface that the struct
// derives from.
void DefaultAdvertisingTestData::Describe(engine::TypeBuilder<DefaultAdvertisingTestData>& type) {
    type.Name("Modules.Advertising.DefaultAdvertisingTestData").Base<abstraction::IAbTestData>().Constructor<>();
    // The text is the outside name, without the trailing underscore of the member. The member can
    // be renamed freely, but changing the text cuts off data that still uses the old name.
    type.Field("advertisingAvailabilityEventInfo", &DefaultAdvertisingTestData::advertisingAvailabilityEventInfo_);
    type.Field("minLevelForBannerShowing", &DefaultAdvertisingTestData::minLevelForBannerShowing_);
    type.Field("minLevelForInterstitialShowing", &DefaultAdvertisingTestData::minLevelForInterstitialShowing_);
    type.Field("delayBetweenInterstitials", &DefaultAdvertisingTestData::delayBetweenInterstitials_);
    type.Field("isNeedShowInactivityInterstitial", &DefaultAdvertisingTestData::isNeedShowInactivityInterstitial_);
    type.Field("delayBetweenInactivityInterstitials",
               &DefaultAdvertisingTestData::delayBetweenInactivityInterstitials_);
    type.Field("maxWaterfallKeywords", &DefaultAdvertisingTestData::maxWaterfallKeywords_);
}

void DefaultInterstitialForGameStateTestData::Describe(
    engine::TypeBuilder<DefaultInterstitialForGameStateTestData>& type) {
    using T = DefaultInterstitialForGameStateTestData;
    type.Name("Modules.Advertising.DefaultInterstitialForGameStateTestData")
        .Base<abstraction::IAbTestData>()
        .Constructor<>();
    // A switch added to the struct needs a line here as well, or it cannot be set by name and
    // keeps its initial value.
    type.Field("isNeedShowInterstitialBeforeResult", &T::isNeedShowInterstitialBeforeResult_);
    type.Field("isNeedShowInterstitialAfterResult", &T::isNeedShowInterstitialAfterResult_);
    type.Field("isNeedShowInterstitialAfterBackground", &T::isNeedShowInterstitialAfterBackground_);
    type.Field("isNeedShowInGameRestartInterstitial", &T::isNeedShowInGameRestartInterstitial_);
    type.Field("isNeedShowInterstitialAfterSegment", &T::isNeedShowInterstitialAfterSegment_);
}

void DefaultInterstitialForPlacementsTestData::Describe(
    engine::TypeBuilder<DefaultInterstitialForPlacementsTestData>& type) {
    using T = DefaultInterstitialForPlacementsTestData;
    type.Name("Modules.Advertising.DefaultInterstitialForPlacementsTestData")
        .Base<abstraction::IAbTestData>()
        .Constructor<>();
    type.Field("isNeedShowSettingsOpenInterstitials", &T::isNeedShowSettingsOpenInterstitials_);
    type.Field("isNeedShowSettingsCloseInterstitials", &T::isNeedShowSettingsCloseInterstitials_);
    type.Field("isNeedShowGalleryOpenInterstitials", &T::isNeedShowGalleryOpenInterstitials_);
    type.Field("isNeedShowGalleryCloseInterstitials", &T::isNeedShowGalleryCloseInterstitials_);
    type.Field("isNeedShow9ChestInterstitial", &T::isNeedShow9ChestInterstitial_);
}

abstraction::RewardedVideoPlacementSettings AdsRewardedVideoPlacementsController::GetPlacementSettings(
    const std::string& placement, std::int32_t level) const {
    const auto found = remoteRewardsSettings_.find(placement);
    if (found == remoteRewardsSettings_.end()) throw std::invalid_argument("Placement " + placement + " is not valid");
    // Must come before the cast and the indexing: level 0 would make index - 1 wrap around, and a
    // negative level would turn into a huge index.
    if (level < 1) throw std::invalid_argument("Not valid level for " + placement);
    const auto& main = found->second.RewardedMain;
    const auto& loop = found->second.RewardedLoop;
    const auto index = static_cast<std::size_t>(level);
    abstraction::RewardedVideoPlacementSettings settings;
    // Levels count from 1 and the vector from 0. With three main entries, level 3 reads main[2]
    // and level 4 moves on to the loop.
    if (index <= main.size()) {
        settings.showAdsState = main[index - 1];
    } else if (loop.empty()) {
        // With no loop, levels past the main list give nothing. This branch also keeps the modulo
        // below from dividing by zero.
        settings.showAdsState = abstraction::RewardedVideoShowingAdsState::None;
    } else {
        // The loop starts right after the main list and repeats for good. With three main and two
        // loop entries, level 4 gives (4 - 3 - 1) % 2 = 0, level 5 gives 1 and level 6 gives 0
        // again.
        settings.showAdsState = loop[(index - main.size() - 1) % loop.size()];
    }
    // The reward belongs to the placement, not the level, so it is filled in even when the state
    // is None.
    settings.reward = found->second.RewardValue;
    return settings;
}

}  // namespace modules::advertising
