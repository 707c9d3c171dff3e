/*
 * Adds the run-time types to the registry in one pass, with the service interfaces ahead of the
 * classes that implement them and the nested settings types ahead of TargetSettings.
 */
#include "modules/framework/runtime/runtime_types.h"

#include "engine/types/type_registry.h"
#include "modules/framework/runtime/data_state_service.h"
#include "modules/framework/runtime/remote_availability_service.h"
#include "modules/framework/runtime/required_ab_data_storage.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/statistics_manager.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/startup/initializable_service.h"

namespace modules::general {

void RegisterRuntimeTypes(engine::TypeRegistry& types) {
    // RemoteAvailabilityService names this type as its base when it describes itself, as Scheduler
    // does with IScheduler; both bases are added first.
    types.Add<initialization_queue::IInitializableService>();
    types.Add<IScheduler>();
    types.Add<Scheduler>();
    types.Add<IDataStateService>();
    types.Add<DataStateService>();
    types.Add<IStatisticsManager>();
    types.Add<StatisticsManager>();
    types.Add<RemoteAvailabilityService>();
    types.Add<RequiredAbDataStorage>();
    types.Add<TargetSettings::PlatformSettings>();
    types.Add<TargetSettings::InternalPlatformSettings>();
    types.Add<TargetSettings>();
}

}  // namespace modules::general
