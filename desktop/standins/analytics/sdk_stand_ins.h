#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "modules/analytics/backends/platform_sdks.h"

namespace desktop::standins {

class EventsFile;

// An analytics event as the SDK was given it: its name and its parameters as a compact JSON object.
struct LoggedEvent {
    std::string name;
    std::string parametersJson;
};

// The device's analytics SDK on the desktop: everything the game logs, sets or reports as a crash goes into the
// events file as one line, marked "analytics" or "crash"; sign-in succeeds locally for any token.
class AnalyticsSdkStandIn final : public modules::analytics::IAnalyticsSdk {
public:
    // The installation id is asked for when the game first fetches it. The events are also kept for
    // TakeLoggedEvents only with `keepEvents`, for a tool that reads them: a game played for hours would hold the
    // newest 10,000 for nothing.
    AnalyticsSdkStandIn(std::shared_ptr<EventsFile> file, std::function<std::string()> installationId,
                        bool keepEvents = false);

    std::string CheckAndFixDependencies() override { return {}; }
    void SetDebugLogLevel() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& eventName, const modules::analytics::SdkParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserId(const std::string& userId) override;
    bool hasCurrentUser() const override;
    void SignInWithAccessToken(const std::string& token,
                               std::function<void(SignInResult result, const std::string& error)> callback) override;
    void SetCrashCustomKey(const std::string& key, const std::string& value) override;
    void SetCrashUserId(const std::string& userId) override;
    void LogCrashException(const std::string& message) override;
    void LogCrashMessage(const std::string& message) override;
    std::shared_ptr<modules::analytics::IInstallationIdRequest> FetchInstallationId() override;

    // The events logged since the last call, oldest first (for the driver), when they are kept; at most the newest
    // 10,000 are.
    std::vector<LoggedEvent> TakeLoggedEvents();

private:
    static constexpr std::size_t kKeptEvents = 10'000;

    std::shared_ptr<EventsFile> file_;
    std::function<std::string()> installationId_;
    mutable std::mutex lock_;
    bool signedIn_ = false;
    bool keepEvents_;
    std::deque<LoggedEvent> logged_;
};

// The device's attribution SDK on the desktop: its start, consent, events, revenue and pauses go into the events
// file as lines marked "attribution"; the installation is organic.
class AttributionSdkStandIn final : public modules::analytics::IAttributionSdk {
public:
    // The device identifier is asked for when the SDK starts.
    AttributionSdkStandIn(std::shared_ptr<EventsFile> file, std::function<std::string()> deviceIdentifier);

    std::string adRevenueSource() const override { return "ad_mediation"; }
    std::string indiaUrlStrategy() const override { return "india"; }
    void Start(const modules::analytics::AttributionConfig& config) override;
    void SetMeasurementConsent(bool consent) override;
    void OnPause() override;
    void OnResume() override;
    void TrackEvent(const std::string& eventToken,
                    const std::vector<std::pair<std::string, std::string>>& callbackParameters) override;
    void TrackAdRevenue(const modules::analytics::AttributionAdRevenue& revenue) override;
    std::string deviceIdentifier() const override;
    std::optional<modules::analytics::AttributionRecord> attribution() const override;

private:
    std::shared_ptr<EventsFile> file_;
    std::function<std::string()> identify_;
    std::string deviceIdentifier_;
    mutable std::mutex lock_;
    bool started_ = false;
};

}  // namespace desktop::standins
