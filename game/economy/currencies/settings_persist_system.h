#pragma once

#include <string_view>

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class MetaContext;
class MetaEntity;
class PrefsService;
class VibrationService;

// The player's switches of the settings popup live as unique Meta entities, so that the players and the popup can
// follow them; this system makes them at start from the stored values and stores every change.
class SettingsPersistSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    static constexpr std::string_view SettingsSounds = "settings_sounds";
    static constexpr std::string_view SettingsMusic = "settings_music";
    static constexpr std::string_view SettingsNotification = "settings_notification";

    SettingsPersistSystem(Contexts& contexts, PrefsService& prefsService, VibrationService& vibrationService);

    void Initialize() override;
    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    MetaContext& meta_;
    PrefsService& prefsService_;
    VibrationService& vibrationService_;
};

}  // namespace game
