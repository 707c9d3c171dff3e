/*
 * Plays named vibrations by looking up a preset and sending its numbers to a native class. The
 * settings hold the presets as a list that can be described to the type system, and a map by type
 * is built from it on first lookup. PlayVibration passes a request through the player's saved
 * switch, the settings' own switch and the preset's disabled flag before it calls the native side.
 */
#include "modules/platform/kv_vibration_manager.h"

#include "engine/types/type_builder.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform {

void AndroidVibrationPreset::Describe(engine::TypeBuilder<AndroidVibrationPreset>& type) {
    type.Name("Modules.General.AndroidVibrationPreset")
        .Field("type", &AndroidVibrationPreset::type)
        .Field("milliseconds", &AndroidVibrationPreset::milliseconds)
        .Field("amplitude", &AndroidVibrationPreset::amplitude)
        .Field("lowAmplitude", &AndroidVibrationPreset::lowAmplitude)
        .Field("disabled", &AndroidVibrationPreset::disabled);
}

// The built-in presets: fourteen rows, each type once. VibrationType::None has no row, so a lookup
// for it finds nothing.
KvVibrationSettings::KvVibrationSettings()
    : vibrationSettingsList{
          {VibrationType::Pop, 15, 10, true, false},
          {VibrationType::Peek, 15, 10, true, false},
          {VibrationType::NotificationError, 15, 20, true, false},
          {VibrationType::NotificationSuccess, 15, 20, true, false},
          {VibrationType::NotificationWarning, 15, 20, true, false},
          {VibrationType::ImpactLight, 10, 25, true, false},
          {VibrationType::ImpactMedium, 15, 100, false, false},
          {VibrationType::ImpactHeavy, 35, 200, false, false},
          {VibrationType::Selection, 15, 15, true, false},
          {VibrationType::Failed, 150, 70, false, false},
          {VibrationType::Cancel, 50, 70, false, false},
          {VibrationType::TryAgain, 150, 50, false, false},
          {VibrationType::Standard, 150, 50, false, false},
          {VibrationType::Alert, 150, 50, false, false},
      } {}

// Builds the map on the first call and returns the same one afterwards. A later change to
// vibrationSettingsList shows only once SetDefaultAndroidPresets has run again.
const std::map<VibrationType, AndroidVibrationPreset>& KvVibrationSettings::DefaultAndroidPresets() const {
    if (!defaultAndroidPresets_) SetDefaultAndroidPresets();
    return *defaultAndroidPresets_;
}

// When a type is listed twice the later row wins: Pop with 15 and then Pop with 40 leaves 40. The
// map is filled locally and moved in at the end, so the cached one is never half built.
void KvVibrationSettings::SetDefaultAndroidPresets() const {
    std::map<VibrationType, AndroidVibrationPreset> presets;
    for (const auto& preset : vibrationSettingsList) presets[preset.type] = preset;
    defaultAndroidPresets_ = std::move(presets);
}

// Returns a copy, which stays valid if the map is rebuilt; nullopt means that the list has no row
// for the type.
std::optional<AndroidVibrationPreset> KvVibrationSettings::GetAndroidVibrationPreset(VibrationType type) const {
    const auto& presets = DefaultAndroidPresets();
    if (auto found = presets.find(type); found != presets.end()) return found->second;
    return std::nullopt;
}

void KvVibrationSettings::Describe(engine::TypeBuilder<KvVibrationSettings>& type) {
    type.Name("KvVibrationSettings")
        .Field("isVibrationOn", &KvVibrationSettings::isVibrationOn)
        .Field("vibrationSettingsList", &KvVibrationSettings::vibrationSettingsList);
}

// The second argument is the answer until a choice has been saved, so vibration starts switched
// on.
bool KvVibrationManager::IsVibrationEnabled() { return general::CustomPlayerPrefs::GetBool(VibrationKey, true); }

void KvVibrationManager::SetIsVibrationEnabled(bool value) { general::CustomPlayerPrefs::SetBool(VibrationKey, value); }

bool KvVibrationManager::IsAnyVibrationAvailable() { return true; }

bool KvVibrationManager::IsVibrationAvailable(VibrationType) { return false; }

// Each condition that fails ends the call silently, so callers need no check of their own. The
// player's switch is read first, and the settings are not fetched when it is off.
void KvVibrationManager::PlayVibration(VibrationType type) {
    if (!IsVibrationEnabled()) return;
    const auto& settings = general::ScriptableSingleton<KvVibrationSettings>::Instance();
    if (type == VibrationType::None || !settings.IsVibrationOn()) return;
    const auto preset = settings.GetAndroidVibrationPreset(type);
    // A type without a preset is treated like a disabled one; no default vibration takes its
    // place.
    if (!preset || preset->disabled) return;
    // The template argument serves only to name the native class. The values go by position: the
    // built-in ImpactLight row sends 10, 25 and true.
    KvAndroidJavaSingletone<KvVibrationManager>::CallStatic(std::string(PlayVibrationMethod), preset->milliseconds,
                                                            preset->amplitude, preset->lowAmplitude);
}

}  // namespace modules::platform
