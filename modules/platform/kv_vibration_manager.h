#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/platform/vibration_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::platform {

// How the device's vibrator plays one kind of haptic: for how long, how strongly, and whether at all.
struct AndroidVibrationPreset {
    AndroidVibrationPreset() = default;
    AndroidVibrationPreset(VibrationType type, std::int64_t milliseconds, std::int32_t amplitude, bool lowAmplitude,
                           bool disabled)
        : type(type),
          milliseconds(milliseconds),
          amplitude(amplitude),
          lowAmplitude(lowAmplitude),
          disabled(disabled) {}

    VibrationType type = VibrationType::None;
    std::int64_t milliseconds = 0;
    std::int32_t amplitude = 0;
    bool lowAmplitude = false;
    bool disabled = false;

    static void Describe(engine::TypeBuilder<AndroidVibrationPreset>& type);
};

// The vibration module's settings asset ("KvVibrationSettings" in the content): its global switch and one preset per
// kind of haptic. Without the asset the defaults below serve.
class KvVibrationSettings {
public:
    KvVibrationSettings();

    bool IsVibrationOn() const { return isVibrationOn; }
    const std::map<VibrationType, AndroidVibrationPreset>& DefaultAndroidPresets() const;
    void SetDefaultAndroidPresets() const;
    // None for a kind that the list does not hold: such a kind plays nothing.
    std::optional<AndroidVibrationPreset> GetAndroidVibrationPreset(VibrationType type) const;

    bool isVibrationOn = true;
    std::vector<AndroidVibrationPreset> vibrationSettingsList;

    static void Describe(engine::TypeBuilder<KvVibrationSettings>& type);

private:
    // Built from the list on first use; the last preset of a kind wins.
    mutable std::optional<std::map<VibrationType, AndroidVibrationPreset>> defaultAndroidPresets_;
};

// Plays the game's haptics on the device's vibrator, unless the player switched vibration off ("Vibration") or the
// settings asset does; the game's vibration service is its caller and reads the preset lengths to time its own.
class KvVibrationManager {
public:
    static constexpr std::string_view VibrationKey = "Vibration";
    static constexpr std::string_view PlayVibrationMethod = "KvVibrationManagerPlayVibration";

    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool value);
    static bool IsAnyVibrationAvailable();
    // This platform plays presets only, not the device's named haptics.
    static bool IsVibrationAvailable(VibrationType type);
    static void Initialize() {}
    static void PlayVibration(VibrationType type);
};

}  // namespace modules::platform
