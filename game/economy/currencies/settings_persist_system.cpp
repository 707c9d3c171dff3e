/*
 * Mirrors four switches between Meta entities and their storage. Initialize fills one entity per
 * switch, and later changes reach Execute through the collector, which writes them back. Sounds,
 * music and notifications go through the preferences under this class's keys, while vibration is
 * both read from and written to VibrationService.
 */
#include "game/economy/currencies/settings_persist_system.h"

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/sound/vibration_service.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/types/settings_type.h"

namespace game {

using engine::ecs::Matcher;

// One collector watches all four components, so a change to any switch brings its entity to the
// same Execute.
SettingsPersistSystem::SettingsPersistSystem(Contexts& contexts, PrefsService& prefsService,
                                             VibrationService& vibrationService)
    : ReactiveSystem(
          contexts.meta->CreateCollector({Matcher::AnyOf({MetaMatcher::Sounds(), MetaMatcher::Music(),
                                                          MetaMatcher::Vibration(), MetaMatcher::Notification()})
                                              .Added()})),
      meta_(*contexts.meta),
      prefsService_(prefsService),
      vibrationService_(vibrationService) {}

// Sounds and music are on and notifications off until the player says otherwise; the vibration switch is the
// device module's own. A game started again in the same process finds the switches and reloads them.
void SettingsPersistSystem::Initialize() {
    // Reusing the entity found keeps a single holder for each switch, which the unique getters
    // such as soundsEntity() rely on; a new one is created only when there is none.
    const auto entityOf = [this](MetaEntity* existing) -> MetaEntity& {
        return existing != nullptr ? *existing : meta_.CreateEntity();
    };
    MetaEntity& sounds = entityOf(meta_.soundsEntity());
    sounds.ReplaceSounds(ReadSavedFlag(prefsService_, SettingsSounds, true, "Settings"));
    // The type goes on the same entity as the value, so code holding the entity can tell which
    // switch it is.
    sounds.ReplaceSettingsType(SettingsType::Sounds);
    MetaEntity& music = entityOf(meta_.musicEntity());
    music.ReplaceMusic(ReadSavedFlag(prefsService_, SettingsMusic, true, "Settings"));
    music.ReplaceSettingsType(SettingsType::Music);
    MetaEntity& vibration = entityOf(meta_.vibrationEntity());
    vibration.ReplaceVibration(vibrationService_.isEnabled());
    vibration.ReplaceSettingsType(SettingsType::Vibration);
    MetaEntity& notification = entityOf(meta_.notificationEntity());
    notification.ReplaceNotification(ReadSavedFlag(prefsService_, SettingsNotification, false, "Settings"));
    notification.ReplaceSettingsType(SettingsType::Notification);
}

// Looks at what the entity holds now, so one that has lost its switch since it was collected is
// passed over.
bool SettingsPersistSystem::Filter(MetaEntity& entity) {
    return entity.hasSounds() || entity.hasMusic() || entity.hasVibration() || entity.hasNotification();
}

// The checks are independent because the collector does not tell which component changed. An
// entity made by Initialize holds one switch, so turning music off writes false under
// SettingsMusic and leaves the other settings alone.
void SettingsPersistSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) {
    for (const auto& entity : entities) {
        if (entity->hasSounds()) prefsService_.SetBool(SettingsSounds, entity->sounds().isSelected);
        if (entity->hasMusic()) prefsService_.SetBool(SettingsMusic, entity->music().isSelected);
        if (entity->hasVibration()) vibrationService_.SetIsEnabled(entity->vibration().isSelected);
        if (entity->hasNotification()) prefsService_.SetBool(SettingsNotification, entity->notification().isSelected);
    }
}

}  // namespace game
