/*
 * Adds the contracts first and then the classes behind them to the engine's registry;
 * ServiceProviderEngine calls it while being constructed, so they are in place before the engine
 * registers itself.
 */
#include "modules/framework/ioc/ioc_types.h"

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/ioc/service_provider_engine.h"

namespace modules::general::ioc {

void RegisterIocTypes(engine::TypeRegistry& types) {
    types.Add<IDisposable>();
    types.Add<IServiceProvider>();
    types.Add<IServiceScopeFactory>();
    types.Add<IServiceContainer>();
    types.Add<IServiceScope>();
    types.Add<ServiceProviderEngineScope>();
    types.Add<ServiceProviderEngine>();
    types.Add<ServiceContainer>();
}

}  // namespace modules::general::ioc
