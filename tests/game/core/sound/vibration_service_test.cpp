/*
 * Checks that the vibration service's on/off switch is the one KvVibrationManager reads, and that
 * a request entity is given the length of its preset as its remaining time.
 */
#include "game/core/sound/vibration_service.h"

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/storage/settings_store.h"
#include "game/model/contexts.h"
#include "game/model/vibration.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/kv_vibration_manager.h"

namespace game {
namespace {

using modules::platform::KvVibrationSettings;
using modules::platform::VibrationType;

TEST(VibrationServiceTest, ARequestLivesForItsPresetAndTheSwitchIsTheModules) {
    engine::storage::SettingsStore store;
    // Declared after the store, so it is uninstalled before the store is destroyed.
    const engine::ScopedInstall storeInstalled(&modules::general::CustomPlayerPrefs::UseStore, &store);
    Contexts contexts;
    VibrationService vibration(contexts);

    EXPECT_TRUE(vibration.isEnabled());
    vibration.SetIsEnabled(false);
    EXPECT_FALSE(modules::platform::KvVibrationManager::IsVibrationEnabled());
    vibration.SetIsEnabled(true);

    const auto& settings = modules::general::ScriptableSingleton<KvVibrationSettings>::Instance();
    const auto preset = settings.GetAndroidVibrationPreset(VibrationType::ImpactHeavy);
    ASSERT_TRUE(preset.has_value());
    VibrationEntity& request = vibration.CreateVibrationEntity(VibrationType::ImpactHeavy);
    EXPECT_EQ(request.vibrationType().value, VibrationType::ImpactHeavy);
    // Presets are in milliseconds and timeRemaining is in seconds, so a preset of 40 would give
    // 0.04.
    EXPECT_FLOAT_EQ(request.timeRemaining().value, static_cast<float>(preset->milliseconds) / 1000.0f);
}

}  // namespace
}  // namespace game
