#include "modules/analytics/core/analytics_core_types.h"

#include "engine/types/type_registry.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/framework/abstraction/abstraction_types.h"

namespace modules::analytics {

void RegisterAnalyticsCoreTypes(engine::TypeRegistry& types) {
    general::abstraction::RegisterAbstractionTypes(types);
    types.Add<AnalyticsManager>();
}

}  // namespace modules::analytics
