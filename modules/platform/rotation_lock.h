#pragma once

#include "engine/scene/script.h"
#include "modules/platform/module_service.h"

namespace modules::platform {

// The screen's four switches for turning with the device. The game is landscape: it may turn between its two
// landscape sides and never to portrait.
struct ScreenAutorotation {
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    int switchesOn() const;
    // The screen's switches, which the rotation lock reads and writes.
    static ScreenAutorotation& Current();
};

// Whether the player allows the screen to turn, as the device's system setting "accelerometer_rotation" says.
class AndroidScreenOrientationUtility {
public:
    static bool AllowAutoRotation();
};

// Keeps the screen in its orientation while the player has auto-rotate off in the system settings, and gives it back
// the switches found at start when they turn it on again; looked at on start and each time the game gains focus.
class AndroidAutoRotationLock final : public engine::Script {
public:
    static constexpr const char* ObjectName = "AndroidAutoRotationLock";

    void UpdateAutoRotation();

protected:
    void OnCreated() override;
    void OnFocusChanged(bool hasFocus) override;

private:
    ScreenAutorotation remembered_;
};

// The module service that puts the rotation lock in place when the screen may turn to more than one side.
class AndroidAutoRotationLockService final : public general::initialization_queue::IInitializableService {
public:
    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                           InitializationErrorCallback onError) override;

    static void Describe(engine::TypeBuilder<AndroidAutoRotationLockService>& type);
};

}  // namespace modules::platform
