#include "modules/platform/platform_types.h"

#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/platform/check_server_time_service.h"
#include "modules/platform/engine_notification_manager.h"
#include "modules/platform/kv_vibration_manager.h"
#include "modules/platform/notification_manager.h"
#include "modules/platform/system_popup_service.h"

namespace modules::platform {

void RegisterPlatformTypes(engine::TypeRegistry& types) {
    types.Add<general::abstraction::ISystemPopupService>();
    types.Add<general::SystemPopupService>();
    types.Add<IServerTimeChecker>();
    types.Add<CheckServerTimeService>();
    types.Add<VibrationType>();
    types.Add<AndroidVibrationPreset>();
    types.Add<KvVibrationSettings>();
    types.Add<EngineNotificationSettings>();
    types.Add<general::abstraction::INotificationManager>();
    types.Add<NotificationManager>();
}

}  // namespace modules::platform
