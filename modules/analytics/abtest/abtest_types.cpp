/*
 * Adds the A/B settings, service, sampling and demo test data types to the engine's type registry
 * in one call.
 */
#include "modules/analytics/abtest/abtest_types.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/analytics/abtest/ab_test_demo.h"
#include "modules/analytics/abtest/ab_test_service.h"
#include "modules/analytics/abtest/sampling_service.h"

namespace modules::abtest {

void RegisterAbTestTypes(engine::TypeRegistry& types) {
    types.Add<IAbTestServiceSettings>();
    // AbTestServiceSettings declares no Describe of its own, so its name and base are given here.
    types.Add<AbTestServiceSettings>([](engine::TypeBuilder<AbTestServiceSettings>& type) {
        type.Name("Modules.AbTest.AbTestServiceSettings").Base<IAbTestServiceSettings>();
    });
    types.Add<AbTestService>();
    types.Add<SamplingService>();
    types.Add<demo::v2::GameTestData>();
}

}  // namespace modules::abtest
