#pragma once

#include "game/core/service.h"

namespace modules::platform {
enum class VibrationType : int;
}

namespace game {

class VibrationEntity;

// The game's haptics: plays a kind of vibration on the device at once, or makes a request entity that the
// vibration systems play only when no other vibration is still running, for as long as the kind's preset lasts.
class VibrationService final : public Service {
public:
    explicit VibrationService(Contexts& contexts);
    ~VibrationService() override;

    // The player's vibration switch, kept by the device's vibration module.
    bool isEnabled() const;
    void SetIsEnabled(bool value);

    void Play(modules::platform::VibrationType type);
    // A request that lives for the kind's preset length (none for a kind without a preset).
    VibrationEntity& CreateVibrationEntity(modules::platform::VibrationType type);
};

}  // namespace game
