#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::platform {

// The haptic patterns the device can play: plain buzzes, short taps and the notification and impact feedback.
enum class VibrationType : int {
    None = 0,
    Standard = 1,
    Alert = 2,
    Peek = 10,
    Pop = 11,
    Cancel = 12,
    TryAgain = 13,
    Failed = 14,
    NotificationSuccess = 100,
    NotificationWarning = 101,
    NotificationError = 102,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
    Selection = 106,
};
void Describe(engine::TypeBuilder<VibrationType>& type);

}  // namespace modules::platform
