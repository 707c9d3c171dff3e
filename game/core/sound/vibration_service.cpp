/*
 * Puts device vibration behind a game service. The switch and immediate playback go straight to
 * the static KvVibrationManager, while a request becomes an entity whose countdown comes from the
 * Android preset of its type. Making a request plays nothing by itself.
 */
#include "game/core/sound/vibration_service.h"

#include "game/model/contexts.h"
#include "game/model/vibration.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/kv_vibration_manager.h"

namespace game {

using modules::platform::KvVibrationManager;
using modules::platform::KvVibrationSettings;
using modules::platform::VibrationType;

VibrationService::VibrationService(Contexts& contexts) : Service(contexts) { KvVibrationManager::Initialize(); }

VibrationService::~VibrationService() = default;

bool VibrationService::isEnabled() const { return KvVibrationManager::IsVibrationEnabled(); }

void VibrationService::SetIsEnabled(bool value) { KvVibrationManager::SetIsVibrationEnabled(value); }

void VibrationService::Play(VibrationType type) { KvVibrationManager::PlayVibration(type); }

VibrationEntity& VibrationService::CreateVibrationEntity(VibrationType type) {
    const auto& settings = modules::general::ScriptableSingleton<KvVibrationSettings>::Instance();
    const auto preset = settings.GetAndroidVibrationPreset(type);
    VibrationEntity& entity = contexts_.vibration->CreateEntity();
    entity.AddVibrationType(type);
    // Milliseconds become seconds: a preset of 250 gives 0.25. Without a preset the time is 0, so
    // the first countdown step ends the request.
    entity.AddTimeRemaining(preset ? static_cast<float>(preset->milliseconds) / 1000.0f : 0.0f);
    return entity;
}

}  // namespace game
