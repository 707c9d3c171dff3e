#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/apphost/app_host.h"
#include "tests/modules/platform/platform_fixture.h"
#include "tests/support/temporary_folder.h"

namespace modules::vessa {

// Writes down, in order, what the host asks of the plug-ins and handlers that share it.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

// A lifecycle handler that writes its calls down under its name, and may be told to fail at one of them.
class RecordingHandler final : public IAppLifecycleHandler {
public:
    RecordingHandler(CallLog& log, std::string name, std::string failAt = {})
        : log_(log), name_(std::move(name)), failAt_(std::move(failAt)) {}
    void OnAppLaunch() override { Call("launch"); }
    void OnAppResume() override { Call("resume"); }
    void OnAppPause() override { Call("pause"); }
    void OnAppQuit() override { Call("quit"); }

private:
    void Call(const std::string& what) {
        log_.Add(what + " " + name_);
        if (what == failAt_) throw std::runtime_error(name_ + " failed to " + what);
    }
    CallLog& log_;
    std::string name_;
    std::string failAt_;
};

// A host in a world of its own, on the desktop's stand-in device, whose storage folders are in a fresh folder.
class HostTest : public testing::Test {
protected:
    HostTest() {
        RegisterAppHostTypes(engine::Types());
        general::SingletonWorld::Set(&world);
        platform::InstallNewDevice();
        platform::Device().UseStorageFolder(folder.path());
        engine::log::SetDebugEnabled(true);
    }
    ~HostTest() override {
        if (const auto host = AppHost::Instance()) AppHost::DetachAppHost(*host);
        general::SingletonWorld::Set(nullptr);
        engine::log::SetDebugEnabled(false);
    }

    // Builds and starts the host; the plug-ins of these tests finish their steps at once.
    std::shared_ptr<IAppHost> Run(IAppHostBuilder& builder) {
        auto host = builder.Build();
        started = host->RunAsync();
        return host;
    }

    testsupport::TemporaryFolder folder;
    engine::World world;
    engine::Task<> started;
};

}  // namespace modules::vessa
