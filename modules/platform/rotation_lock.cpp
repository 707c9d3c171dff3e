/*
 * Makes the game's screen rotation follow the player's system-wide auto-rotate setting. At start
 * the service creates a node that survives scene loads and carries the lock script. The script
 * remembers the screen's switches, then restores them or turns them all off on creation and
 * whenever focus returns.
 */
#include "modules/platform/rotation_lock.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform {
namespace {

constexpr const char* kSystemSettingsClass = "android.provider.Settings$System";
constexpr const char* kAutoRotationSetting = "accelerometer_rotation";

}  // namespace

int ScreenAutorotation::switchesOn() const {
    return int{autorotateToPortrait} + int{autorotateToPortraitUpsideDown} + int{autorotateToLandscapeLeft} +
           int{autorotateToLandscapeRight};
}

ScreenAutorotation& ScreenAutorotation::Current() {
    static ScreenAutorotation screen;
    return screen;
}

bool AndroidScreenOrientationUtility::AllowAutoRotation() {
    NativeValue value;
    general::ThreadDispatcher::CheckThreadAttach([&] {
        value = NativeLibrary::CallStatic(kSystemSettingsClass, "getInt", {std::string(kAutoRotationSetting)});
    });
    // Only the value 1 counts as allowed; any other number keeps the screen fixed.
    return NativeResultAs<std::int32_t>(value, "getInt") == 1;
}

void AndroidAutoRotationLock::OnCreated() {
    // Must come before the first update, which may turn all four switches off; a copy taken
    // afterwards would have nothing to give back.
    remembered_ = ScreenAutorotation::Current();
    UpdateAutoRotation();
}

void AndroidAutoRotationLock::OnFocusChanged(bool hasFocus) {
    if (hasFocus) UpdateAutoRotation();
}

void AndroidAutoRotationLock::UpdateAutoRotation() {
    const bool allowed = AndroidScreenOrientationUtility::AllowAutoRotation();
    auto& screen = ScreenAutorotation::Current();
    // All four switches are overwritten, so a change made to them elsewhere lasts only until the
    // next update.
    screen = allowed ? remembered_ : ScreenAutorotation{false, false, false, false};
}

void AndroidAutoRotationLockService::InitializeService(general::ioc::IServiceContainer&,
                                                       std::function<void()> onComplete, InitializationErrorCallback) {
    // With the default switches the two landscape sides count 2, so the lock is made; with one
    // side or none there is no turning to prevent.
    if (ScreenAutorotation::Current().switchesOn() > 1) {
        if (engine::World* world = general::SingletonWorld::Get()) {
            engine::Node& node = world->CreateNode(AndroidAutoRotationLock::ObjectName);
            world->KeepAcrossLoads(node);
            node.AddScript<AndroidAutoRotationLock>();
        }
    }
    // Completion is reported even when no lock was needed or there is no world to hold it.
    onComplete();
}

void AndroidAutoRotationLockService::Describe(engine::TypeBuilder<AndroidAutoRotationLockService>& type) {
    type.Name("Modules.General.AndroidAutoRotationLockService");
    type.Base<general::initialization_queue::IInitializableService>().Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(5));
}

}  // namespace modules::platform
