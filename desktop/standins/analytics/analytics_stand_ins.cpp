/*
 * Puts the desktop SDKs, thread pool, quit action and clock into the modules' shared holders, and
 * takes them out again on destruction. Both SDKs write to one EventsFile. The destructor sets the
 * holders to null whatever they contain, so two of these must not overlap in life.
 */
#include "desktop/standins/analytics/analytics_stand_ins.h"

#include "desktop/standins/analytics/events_file.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/analytics/core/analytics_clock.h"
#include "modules/analytics/core/common_game_analytics_tracker.h"
#include "modules/framework/runtime/device_info.h"

namespace desktop::standins {

AnalyticsStandIns::AnalyticsStandIns(const std::filesystem::path& dataFolder, const engine::Clock& clock,
                                     engine::ThreadPool& pool, std::function<void()> quit, bool keepEvents)
    : events_(std::make_shared<EventsFile>(dataFolder)) {
    // The SDKs' own identifiers of this installation, made from the device id so that they stay across runs.
    const auto fromDevice = [](std::string prefix) {
        // The device id is requested when the identifier is asked for, not here. The result is the
        // prefix and the first 16 characters of the id, or the whole id if it is shorter.
        return [prefix] {
            std::string deviceId;
            modules::general::DeviceInfo::RequestDeviceId([&](const std::string& id) { deviceId = id; });
            return prefix + deviceId.substr(0, 16);
        };
    };
    analyticsSdk_ = std::make_shared<AnalyticsSdkStandIn>(events_, fromDevice("fid-"), keepEvents);
    modules::analytics::PlatformSdks::Use(analyticsSdk_,
                                          std::make_shared<AttributionSdkStandIn>(events_, fromDevice("adid-")));
    // The pool and the clock are passed by address, so both must outlive this object.
    modules::analytics::PlatformSdks::UseThreadPool(&pool);
    modules::analytics::PlatformSdks::UseQuit(std::move(quit));
    modules::analytics::AnalyticsClock::Use(&clock);
}

std::vector<LoggedEvent> AnalyticsStandIns::TakeLoggedEvents() { return analyticsSdk_->TakeLoggedEvents(); }

AnalyticsStandIns::~AnalyticsStandIns() {
    // The tracker is shut down first, while the clock, pool and SDKs are still in place; the rest
    // is then undone in the reverse of the constructor's order.
    modules::analytics::CommonGameAnalyticsTracker::Shutdown();
    modules::analytics::AnalyticsClock::Use(nullptr);
    modules::analytics::PlatformSdks::UseQuit(nullptr);
    modules::analytics::PlatformSdks::UseThreadPool(nullptr);
    modules::analytics::PlatformSdks::Use(nullptr, nullptr);
}

}  // namespace desktop::standins
