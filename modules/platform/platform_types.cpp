/*
 * Adds the platform module's contracts, services, settings and demo script to the engine's type
 * registry in one pass. Service contracts stand before the classes that carry them out, and value
 * types before the settings that hold them.
 */
#include "modules/platform/platform_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/platform/advertising_identifier_service.h"
#include "modules/platform/check_server_time_service.h"
#include "modules/platform/demo_notification_controller.h"
#include "modules/platform/engine_notification_manager.h"
#include "modules/platform/geo_service.h"
#include "modules/platform/in_app_update_checker.h"
#include "modules/platform/kv_notification_manager.h"
#include "modules/platform/kv_vibration_manager.h"
#include "modules/platform/notification_manager.h"
#include "modules/platform/rotation_lock.h"
#include "modules/platform/system_popup_service.h"

namespace modules::platform {

void RegisterPlatformTypes(engine::TypeRegistry& types) {
    types.Add<general::abstraction::ISystemPopupService>();
    types.Add<general::SystemPopupService>();
    types.Add<IServerTimeChecker>();
    types.Add<CheckServerTimeService>();
    // The kind comes first, then the preset with a field of that kind, then the settings with a
    // list of presets. KvVibrationManager has no entry, as it consists of static members and is
    // never made as an object.
    types.Add<VibrationType>();
    types.Add<AndroidVibrationPreset>();
    types.Add<KvVibrationSettings>();
    types.Add<EngineNotificationSettings>();
    types.Add<legacy::KvNotificationSettings>();
    types.Add<general::abstraction::INotificationManager>();
    types.Add<NotificationManager>();
    // A scene script goes through AddScriptType instead of the plain Add used for the others.
    engine::AddScriptType<DemoNotificationController>(types);
    types.Add<IAdvertisingIdentifier>();
    types.Add<AdvertisingIdentifierService>();
    types.Add<IInAppUpdateChecker>();
    types.Add<InAppUpdateAbTestData>();
    types.Add<InAppUpdateChecker>();
    types.Add<AndroidAutoRotationLockService>();
    types.Add<general::abstraction::IGeoService>();
    types.Add<GeoService>();
}

}  // namespace modules::platform
