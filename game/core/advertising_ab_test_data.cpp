/*
 * Describes the A/B ad settings to the type system, tying manifest names to the private members
 * that hold the values.
 */
#include "game/core/advertising_ab_test_data.h"

#include "engine/types/type_builder.h"

namespace game {

void AdvertisingAbTestData::Describe(engine::TypeBuilder<AdvertisingAbTestData>& type) {
    using T = AdvertisingAbTestData;
    // The described base is IAbTestData, not the two interfaces that the class lists as its direct
    // bases.
    type.Name("AdvertisingAbTestData").Base<modules::general::abstraction::IAbTestData>().Constructor<>();
    // The strings are the names a manifest uses, so renaming one breaks the manifests that set it,
    // while a member can be renamed freely as long as its pointer here follows. A member missing
    // from this list can't be reached by name. The initial values in the header, such as 2000 for
    // minLevelForBannerShowing_, stand until something writes over them.
    type.Field("advertisingAvailabilityEventInfo", &T::advertisingAvailabilityEventInfo_)
        .Field("minLevelForInterstitialShowing", &T::minLevelForInterstitialShowing_)
        .Field("minLevelForBannerShowing", &T::minLevelForBannerShowing_)
        .Field("delayBetweenInterstitials", &T::delayBetweenInterstitials_)
        .Field("isNeedShowInactivityInterstitial", &T::isNeedShowInactivityInterstitial_)
        .Field("delayBetweenInactivityInterstitials", &T::delayBetweenInactivityInterstitials_)
        .Field("maxWaterfallKeywords", &T::maxWaterfallKeywords_)
        .Field("isNeedShowInterstitialAfterResult", &T::isNeedShowInterstitialAfterResult_)
        .Field("isNeedShowInterstitialAfterBackground", &T::isNeedShowInterstitialAfterBackground_)
        .Field("isNeedShowInterstitialBeforeResult", &T::isNeedShowInterstitialBeforeResult_)
        .Field("isNeedShowSettingsOpenInterstitials", &T::isNeedShowSettingsOpenInterstitials_)
        .Field("isNeedShowSettingsCloseInterstitials", &T::isNeedShowSettingsCloseInterstitials_)
        .Field("isNeedShowGalleryOpenInterstitials", &T::isNeedShowGalleryOpenInterstitials_)
        .Field("isNeedShowGalleryCloseInterstitials", &T::isNeedShowGalleryCloseInterstitials_)
        .Field("isNeedShowInGameRestartInterstitial", &T::isNeedShowInGameRestartInterstitial_)
        .Field("isNeedShow9ChestInterstitial", &T::isNeedShow9ChestInterstitial_)
        .Field("isNeedShowInterstitialAfterSegment", &T::isNeedShowInterstitialAfterSegment_);
}

}  // namespace game
