#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Clock;
class ThreadPool;
}  // namespace engine

namespace desktop::standins {

class AnalyticsSdkStandIn;
class EventsFile;
struct LoggedEvent;

// The analytics, crash-report and attribution services on the desktop, put in place for the modules for as long as
// this lives: their SDKs write to the events file in the data folder, the modules' analytics read the game's clock,
// send on the game's worker threads, and ask the host to end the game when an SDK is started before consent.
class AnalyticsStandIns {
public:
    // `keepEvents` keeps the analytics events for TakeLoggedEvents, for a tool that reads them.
    AnalyticsStandIns(const std::filesystem::path& dataFolder, const engine::Clock& clock, engine::ThreadPool& pool,
                      std::function<void()> quit, bool keepEvents);
    ~AnalyticsStandIns();
    AnalyticsStandIns(const AnalyticsStandIns&) = delete;
    AnalyticsStandIns& operator=(const AnalyticsStandIns&) = delete;

    const EventsFile& events() const { return *events_; }
    // The analytics events logged since the last call, oldest first, for the driver's log, when they are kept.
    std::vector<LoggedEvent> TakeLoggedEvents();

private:
    std::shared_ptr<EventsFile> events_;
    std::shared_ptr<AnalyticsSdkStandIn> analyticsSdk_;
};

}  // namespace desktop::standins
