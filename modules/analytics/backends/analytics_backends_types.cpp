/*
 * Registers the described types of the analytics back ends in one call, beginning with the core
 * analytics types, so a caller need not add those separately. The order runs from the ad-revenue
 * data through Firebase to Adjust.
 */
#include "modules/analytics/backends/analytics_backends_types.h"

#include "engine/types/type_registry.h"
#include "modules/analytics/backends/ad_revenue_tracker.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/analytics/backends/kv_adjust_manager.h"
#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "modules/analytics/core/analytics_core_types.h"

namespace modules::analytics {

void RegisterAnalyticsBackendsTypes(engine::TypeRegistry& types) {
    RegisterAnalyticsCoreTypes(types);
    // CountryGroup is the element type of the group lists in the two types that follow it.
    types.Add<CountryGroup>();
    types.Add<AdRevenueAbTestData>();
    types.Add<CountriesGroupsSettings>();
    // In both back ends the settings go in before the manager facade and the service that use
    // them.
    types.Add<firebase::DefaultValueStruct>();
    types.Add<firebase::KvFirebaseSettings>();
    types.Add<firebase::FirebaseManager>();
    types.Add<firebase::FirebaseAnalyticsServiceImplementor>();
    types.Add<adjust::EventTokenStruct>();
    types.Add<adjust::KvAdjustSettings>();
    types.Add<adjust::KvAdjustManager>();
    types.Add<adjust::AdjustAnalyticsServiceImplementor>();
}

}  // namespace modules::analytics
