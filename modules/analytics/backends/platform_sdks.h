#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class ThreadPool;
}

namespace modules::analytics {

// A parameter value as the analytics SDK takes it.
using SdkValue = std::variant<std::int64_t, double, std::string>;
using SdkParameters = std::vector<std::pair<std::string, SdkValue>>;

// An installation-id request of the analytics SDK, which ends some time later.
class IInstallationIdRequest {
public:
    virtual ~IInstallationIdRequest() = default;
    virtual bool isCompleted() const = 0;
    virtual bool isSucceeded() const = 0;
    virtual std::string id() const = 0;
};

// The device's analytics SDK: analytics collection, authentication, crash reports and installations. The game's
// module wraps it; the desktop fills it with a stand-in that keeps everything on the machine. Any thread may call
// the logging operations.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // Empty when every dependency is there; otherwise the reason.
    virtual std::string CheckAndFixDependencies() = 0;
    virtual void SetDebugLogLevel() = 0;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& eventName, const SdkParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual bool hasCurrentUser() const = 0;
    // Calls back on the calling thread once the sign-in with a social network's access token has ended: cancelled,
    // failed with a reason, or signed in.
    enum class SignInResult { Cancelled, Failed, SignedIn };
    virtual void SignInWithAccessToken(const std::string& token,
                                       std::function<void(SignInResult result, const std::string& error)> callback) = 0;

    virtual void SetCrashCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCrashUserId(const std::string& userId) = 0;
    virtual void LogCrashException(const std::string& message) = 0;
    virtual void LogCrashMessage(const std::string& message) = 0;

    virtual std::shared_ptr<IInstallationIdRequest> FetchInstallationId() = 0;
};

// How the attribution SDK is started.
struct AttributionConfig {
    std::string appToken;
    bool sandbox = false;  // the SDK's test environment rather than production
    bool allowSuppressLogLevel = false;
    bool verboseLogLevel = true;
    std::string urlStrategy;
    bool sendInBackground = true;
    std::vector<std::pair<std::string, std::string>> sessionCallbackParameters;
};

// One paid impression as the attribution SDK tracks it.
struct AttributionAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

// Where the installation came from, as the attribution SDK found out.
struct AttributionRecord {
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};

// The device's attribution SDK. Any thread may track events.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    // The source name under which ad revenue of the game's ad mediation is tracked.
    virtual std::string adRevenueSource() const = 0;
    // The text that selects the SDK's address strategy for India.
    virtual std::string indiaUrlStrategy() const = 0;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void SetMeasurementConsent(bool consent) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void TrackEvent(const std::string& eventToken,
                            const std::vector<std::pair<std::string, std::string>>& callbackParameters) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
    // Empty until the SDK has one.
    virtual std::string deviceIdentifier() const = 0;
    virtual std::optional<AttributionRecord> attribution() const = 0;
};

// The SDKs and the worker threads that the back ends use. The application sets them once at start; tests set their
// own. Without an SDK its wrapper does nothing; without a pool, work meant for a worker runs on the calling thread.
class PlatformSdks {
public:
    static void Use(std::shared_ptr<IAnalyticsSdk> analytics, std::shared_ptr<IAttributionSdk> attribution);
    static void UseThreadPool(engine::ThreadPool* pool);
    // Asks the application to end; the application sets how (tests watch for it).
    static void UseQuit(std::function<void()> quit);

    static std::shared_ptr<IAnalyticsSdk> analytics();
    static std::shared_ptr<IAttributionSdk> attribution();
    // Runs `work` on a worker of the pool, or at once without one.
    static void RunInBackground(std::function<void()> work);
    static void Quit();
};

}  // namespace modules::analytics
