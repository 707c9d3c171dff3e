#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/base/log.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/native_library.h"

namespace modules::platform {

// The device's native library for the whole test program: the modules hand it their callbacks once per process, as
// they would to the device's, so every test speaks to the same one.
inline desktop::standins::NativeLibraryStandIn& Device() {
    static const auto device = std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr);
    if (NativeLibrary::Current() != device) NativeLibrary::Install(device);
    return *device;
}

// A test of the platform modules against the desktop's stand-in device, with the modules' scheduler stepped by hand
// and their debug log lines on.
class PlatformTest : public testing::Test {
protected:
    PlatformTest() {
        Device();
        engine::log::SetDebugEnabled(true);
    }
    ~PlatformTest() override { engine::log::SetDebugEnabled(false); }

    // One scheduler frame of 1/60 s.
    void SchedulerFrame() { scheduler().FrameStep(1.0f / 60, 1.0f / 60); }
    general::Scheduler& scheduler() { return static_cast<general::Scheduler&>(*general::Scheduler::Instance()); }
};

}  // namespace modules::platform
