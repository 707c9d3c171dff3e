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
#include "modules/platform/native_library.h"
#include "tests/engine/resources/content_fixture.h"

namespace modules::platform {

// The device's native library for the whole test program: the modules hand it their callbacks once per process, as
// they would to the device's, so every test speaks to the same one. For the same reason a test that hooks the
// device's callbacks expects a process of its own, as CTest gives each test.
inline desktop::standins::NativeLibraryStandIn& Device() {
    static const auto device = std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr);
    if (NativeLibrary::Current() != device) NativeLibrary::Install(device);
    return *device;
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
        Device();
        PrimeTargetSettings();
        engine::log::SetDebugEnabled(true);
    }
    ~PlatformTest() override { engine::log::SetDebugEnabled(false); }

    // One scheduler frame of 1/60 s.
    void SchedulerFrame() { scheduler().FrameStep(1.0f / 60, 1.0f / 60); }
    general::Scheduler& scheduler() { return static_cast<general::Scheduler&>(*general::Scheduler::Instance()); }
};

}  // namespace modules::platform
