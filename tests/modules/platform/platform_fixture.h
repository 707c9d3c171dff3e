#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "modules/framework/runtime/runtime_types.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/runtime/thread_dispatcher.h"
#include "modules/platform/application_state.h"
#include "modules/platform/kv_activity.h"
#include "modules/platform/native_library.h"
#include "tests/engine/resources/content_fixture.h"

namespace modules::platform {

// Lets the modules go of the callbacks they handed an earlier device, so that the next device hears them hook again.
inline void ForgetNativeHooks() {
    KvApplicationStateRegister::Reset();
    KvActivity::Reset();
    ReachabilityHandler::Reset();
}

inline std::shared_ptr<desktop::standins::NativeLibraryStandIn>& InstalledDevice() {
    static std::shared_ptr<desktop::standins::NativeLibraryStandIn> device;
    return device;
}

// A new device, so that what a test defines on the device and hears from it is its own.
inline void InstallNewDevice() {
    ForgetNativeHooks();
    InstalledDevice() = std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr);
    NativeLibrary::Install(InstalledDevice());
}

// The device of the running test.
inline desktop::standins::NativeLibraryStandIn& Device() {
    if (!InstalledDevice() || NativeLibrary::Current() != InstalledDevice()) InstallNewDevice();
    return *InstalledDevice();
}

// The application's identity as the content's settings give it, read once for the test program (the settings asset
// is kept for the process, as in the game).
inline void PrimeTargetSettings() {
    static testsupport::ContentFolder content;
    static const auto resources = [] {
        general::RegisterRuntimeTypes(engine::Types());
        content.Write("TargetSettings.json", R"({"$type": "TargetSettings",
            "androidSettings": {"applicationIdentifier": "com.studio.brakkon", "versionName": "1.4.0"}})");
        return std::make_unique<engine::Resources>(content.root());
    }();
    engine::Resources* before = engine::Resources::Current();
    engine::Resources::SetCurrent(resources.get());
    (void)general::TargetSettings::ApplicationIdentifier();
    engine::Resources::SetCurrent(before);
}

// A test of the platform modules against the desktop's stand-in device, with the modules' scheduler stepped by hand
// and their debug log lines on.
class PlatformTest : public testing::Test {
protected:
    PlatformTest() {
        general::ThreadDispatcher::Initialize();
        InstallNewDevice();
        PrimeTargetSettings();
        engine::log::SetDebugEnabled(true);
    }
    ~PlatformTest() override { engine::log::SetDebugEnabled(false); }

    // One scheduler frame of 1/60 s.
    void SchedulerFrame() { scheduler().FrameStep(1.0f / 60, 1.0f / 60); }
    general::Scheduler& scheduler() { return static_cast<general::Scheduler&>(*general::Scheduler::Instance()); }
};

}  // namespace modules::platform
