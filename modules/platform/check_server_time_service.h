#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/base/tasks.h"
#include "modules/platform/module_service.h"
#include "modules/platform/platform_contracts.h"

namespace modules::platform {

// Keeps the modules' estimate of the true UTC time, whatever the device clock says: it asks the game's API server
// for the time at start, on every return from the background and whenever the network comes back, remembers how far
// the device clock is off, and stores the last true time seen so that a clock turned back cannot move the checked
// date backwards. The store reads its dates for purchases and subscription rewards.
class CheckServerTimeService final : public IServerTimeChecker,
                                     public general::initialization_queue::IInitializableService,
                                     public engine::Trackable {
public:
    // The service's address comes from the application's services table; this path follows it.
    static constexpr std::string_view ServiceName = "serverTime";
    static constexpr std::string_view ServerPath = "/v1/info/time?build=";
    static constexpr std::string_view TimeFormat = "yyyy-MM-ddTHH:mm:ss.fffZ";
    static constexpr std::string_view LastRealUtcTimeKey = "last_real_utc_time";

    CheckServerTimeService() = default;
    ~CheckServerTimeService() override;

    general::DateTime CheckedDate() const override;
    general::DateTime RealUtcTime() const override;
    // The minimum date when none is stored.
    general::DateTime LastRealUtcTime() const;
    void SetLastRealUtcTime(general::DateTime value);
    general::TimeSpan cheatedTime() const;

    // The server's address and path with the build value: what follows the application identifier's second dot,
    // then the version, with nothing between them.
    const std::string& WebRequestUrl();
    // The server's address and the path, without the build value.
    static std::string ServerUrl();
    static std::string BuildValue(const std::string& applicationIdentifier, const std::string& version);

    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                           InitializationErrorCallback onError) override;

    // Starts a check and lets it run; from another thread it starts on the main thread's next scheduler frame. A
    // check that fails is logged.
    void TryCheckServerTime();
    // One request and its answer, on the main thread; the task fails when the answer is not a time of the exact form.
    engine::Task<> CheckServerTime();

    // Reads "yyyy-MM-ddTHH:mm:ss.fffZ" as a UTC time; nothing for any other text.
    static std::optional<general::DateTime> ParseServerTime(std::string_view text);
    // The same form of a time, as the server writes it.
    static std::string FormatServerTime(general::DateTime utc);

    static void Describe(engine::TypeBuilder<CheckServerTimeService>& type);

private:
    void OnApplicationState(bool enteredBackground);
    void HandleAnswer(const std::string& body);

    // The server's time at the last successful check, and the monotonic time it came at: true time runs on from
    // there with the monotonic clock, so that moving the device clock after a check moves no true time.
    struct Check {
        general::DateTime serverTime;
        double monotonicSeconds;
    };

    mutable std::mutex lock_;
    general::TimeSpan cheatedTime_{0};
    std::optional<Check> lastCheck_;
    std::string webRequestUrl_;
    engine::Connection background_;
    engine::Connection reachability_;
};

}  // namespace modules::platform
