/*
 * Feeds the registry a fixed list of types, one Add call for each, with the contract interfaces
 * first and the ad state and A/B test data types after them. The calls pass nothing but the type
 * and the function keeps no state, so the result lands wholly in the registry that the caller
 * hands in.
 */
#include "modules/framework/abstraction/abstraction_types.h"

#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/abstraction/contracts_platform.h"

namespace modules::general::abstraction {

void RegisterAbstractionTypes(engine::TypeRegistry& types) {
    types.Add<IAbTestData>();
    types.Add<IAbTestService>();
    types.Add<IEventsSamplingService>();
    types.Add<IAdvertisingManager>();
    types.Add<IAdvertisingManagerSettings>();
    types.Add<IAnalyticsManager>();
    types.Add<IAnalyticsManagerSettings>();
    types.Add<IAnalyticsProcessor>();
    types.Add<ISystemPopupService>();
    types.Add<IGeoService>();
    types.Add<INotificationManager>();
    types.Add<IAtTrackingManager>();
    types.Add<IPrivacyManager>();
    types.Add<IPrivacyPopupContentTexts>();
    // Qualified because this contract sits in the nested in_app_purchase namespace, while its
    // neighbours resolve in the enclosing one.
    types.Add<in_app_purchase::IStoreManager>();
    types.Add<RewardedVideoShowingAdsState>();
    types.Add<AbTestRvSettings>();
    types.Add<RvPlacementAbTestData>();
    types.Add<AbTestPopupData>();
    types.Add<SamplingAbTestData>();
    types.Add<ModulesSamplingAbTestData>();
    types.Add<RemoteAvailabilityAbTestData>();
}

}  // namespace modules::general::abstraction
