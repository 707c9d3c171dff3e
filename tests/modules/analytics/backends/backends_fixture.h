#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/standins/analytics/events_file.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "desktop/standins/platform/native_library_stand_in.h"
#include "engine/storage/settings_store.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/analytics/backends/kv_adjust_manager.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/native_library.h"
#include "tests/support/temporary_folder.h"

namespace modules::analytics::testing {

// The back ends over the desktop's stand-in SDKs, writing to an events file in a folder of the test's own; the
// facades start each test as a fresh process has them.
class BackendsTest : public ::testing::Test {
protected:
    BackendsTest() {
        RegisterAnalyticsBackendsTypes(engine::Types());
        static const auto device = [] {
            auto made = std::make_shared<desktop::standins::NativeLibraryStandIn>(nullptr);
            platform::NativeLibrary::Install(made);
            return made;
        }();
        general::CustomPlayerPrefs::UseStore(&store_);
        file_ = std::make_shared<desktop::standins::EventsFile>(folder_.path());
        analyticsSdk_ = std::make_shared<desktop::standins::AnalyticsSdkStandIn>(
            file_, [] { return "installation-1"; }, true);
        PlatformSdks::Use(analyticsSdk_, std::make_shared<desktop::standins::AttributionSdkStandIn>(
                                             file_, [] { return "attribution-1"; }));
        // The handler captures this, so the destructor must remove it before the fixture is gone.
        PlatformSdks::UseQuit([this] { ++quits_; });
    }
    ~BackendsTest() override {
        // The facades are reset while the SDKs and the store are still installed. The store is
        // given up last, but before the member it points to is destroyed.
        firebase::FirebaseManager::Reset();
        adjust::KvAdjustManager::Reset();
        PlatformSdks::Use(nullptr, nullptr);
        PlatformSdks::UseQuit(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // One frame of the modules' scheduler.
    void Step() {
        std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance())->FrameStep(0.02f, 0.02f);
    }

    // The events file's lines so far.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(file_->path());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> LinesOf(const std::string& service, const std::string& kind) const {
        std::vector<std::string> found;
        // The prefix includes the quote that closes the kind, so a longer kind with the same
        // beginning doesn't match.
        const std::string prefix = R"({"service":")" + service + R"(","kind":")" + kind + R"(")";
        for (const auto& line : Lines()) {
            if (line.starts_with(prefix)) found.push_back(line);
        }
        return found;
    }

    // Declared first and so destroyed last, after the fixture has let go of the file inside it.
    testsupport::TemporaryFolder folder_;
    engine::storage::SettingsStore store_;
    std::shared_ptr<desktop::standins::EventsFile> file_;
    std::shared_ptr<desktop::standins::AnalyticsSdkStandIn> analyticsSdk_;
    int quits_ = 0;
};

}  // namespace modules::analytics::testing
