#include "game/economy/currencies/settings_persist_system.h"

#include "game/core/prefs/prefs_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/types/settings_type.h"

namespace game {

using engine::ecs::Matcher;

SettingsPersistSystem::SettingsPersistSystem(Contexts& contexts, PrefsService& prefsService,
                                             VibrationService& vibrationService)
    : ReactiveSystem(contexts.meta->CreateCollector({Matcher::AnyOf({MetaMatcher::Sounds(), MetaMatcher::Music(),
                                                                      MetaMatcher::Vibration(),
                                                                      MetaMatcher::Notification()})
                                                          .Added()})),
      meta_(*contexts.meta),
      prefsService_(prefsService),
      vibrationService_(vibrationService) {}

// Sounds and music are on and notifications off until the player says otherwise; the vibration switch is the
// device module's own.
void SettingsPersistSystem::Initialize() {
    MetaEntity& sounds = meta_.CreateEntity();
    sounds.AddSounds(prefsService_.GetBool(SettingsSounds, true));
    sounds.AddSettingsType(SettingsType::Sounds);
    MetaEntity& music = meta_.CreateEntity();
    music.AddMusic(prefsService_.GetBool(SettingsMusic, true));
    music.AddSettingsType(SettingsType::Music);
    MetaEntity& vibration = meta_.CreateEntity();
    vibration.AddVibration(vibrationService_.isEnabled());
    vibration.AddSettingsType(SettingsType::Vibration);
    MetaEntity& notification = meta_.CreateEntity();
    notification.AddNotification(prefsService_.GetBool(SettingsNotification, false));
    notification.AddSettingsType(SettingsType::Notification);
}

bool SettingsPersistSystem::Filter(MetaEntity& entity) {
    return entity.hasSounds() || entity.hasMusic() || entity.hasVibration() || entity.hasNotification();
}

void SettingsPersistSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) {
    for (const auto& entity : entities) {
        if (entity->hasSounds()) prefsService_.SetBool(SettingsSounds, entity->sounds().isSelected);
        if (entity->hasMusic()) prefsService_.SetBool(SettingsMusic, entity->music().isSelected);
        if (entity->hasVibration()) vibrationService_.SetIsEnabled(entity->vibration().isSelected);
        if (entity->hasNotification()) prefsService_.SetBool(SettingsNotification, entity->notification().isSelected);
    }
}

}  // namespace game
