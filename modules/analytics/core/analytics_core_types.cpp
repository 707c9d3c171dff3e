/*
 * Adds the abstraction types and then the five analytics core classes to the type registry. A
 * further class of this module that has to be made by name needs its own Add line in
 * RegisterAnalyticsCoreTypes.
 */
#include "modules/analytics/core/analytics_core_types.h"

#include "engine/types/type_registry.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/analytics/core/analytics_processor.h"
#include "modules/analytics/core/common_game_analytics_tracker.h"
#include "modules/analytics/core/purchase_analytics_parameters_implementor.h"
#include "modules/framework/abstraction/abstraction_types.h"

namespace modules::analytics {

void RegisterAnalyticsCoreTypes(engine::TypeRegistry& types) {
    general::abstraction::RegisterAbstractionTypes(types);
    types.Add<AnalyticsManager>();
    types.Add<AnalyticsManagerSettings>();
    types.Add<AnalyticsProcessor>();
    types.Add<PlaytimeTimer>();
    types.Add<PurchaseAnalyticsParametersImplementor>();
}

}  // namespace modules::analytics
