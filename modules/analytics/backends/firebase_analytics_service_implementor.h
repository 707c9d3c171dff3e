#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "modules/analytics/backends/firebase_modules.h"
#include "modules/framework/abstraction/contracts_analytics.h"

namespace modules::analytics {
class AdRevenueTracker;
}

namespace modules::firebase {

// The analytics back end over the device's analytics SDK: it gives the SDK the installation's identity as user
// properties and the device id as user id, sends events on a worker thread while asynchronous work is allowed, and
// turns each paid impression into an event and a step of the ad-revenue count, whose thresholds it reports as
// events of their own. It reports itself up once the facade has started its modules.
class FirebaseAnalyticsServiceImplementor final : public general::abstraction::IAnalyticsService {
public:
    static constexpr std::string_view InstallUidKey = "kc_uid";
    static constexpr std::string_view InstallDateKey = "kc_install_date";

    // The settings may be null: the facade then keeps events from the SDK.
    explicit FirebaseAnalyticsServiceImplementor(const KvFirebaseSettings* firebaseSettings);
    ~FirebaseAnalyticsServiceImplementor() override;

    bool isAsyncWorkAvailable() const override { return isAsyncWorkAvailable_; }
    void SetIsAsyncWorkAvailable(bool available) { isAsyncWorkAvailable_ = available; }
    void SetDeviceId(const std::string& userId) override;
    void SetInstallData(const general::abstraction::InstallData& data) override;

    engine::Signal<general::services_initialization::IInitializable&,
                   general::services_initialization::InitializationStatus>&
    onServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool isAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    void SendEvent(const std::string& eventName, const general::abstraction::EventParameters& parameters) override;
    void SendEvent(const std::string& eventName, const FirebaseParameters& parameters);
    void SendConversionEvent(const std::string& eventName,
                             const general::abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue, const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SendRevenueEvent(const std::string& impressionJsonData, float revenue);
    void SetScreenName(const std::string& screenName, const std::string& screenClass) {}

    // The facade's other services, reached through the back end.
    float GetRemoteSettingsFloat(const std::string& key) const;
    std::int32_t GetRemoteSettingsInt(const std::string& key) const;
    bool GetRemoteSettingsBool(const std::string& key) const;
    std::string GetRemoteSettingsString(const std::string& key) const;
    bool IsLoggedIn() const;
    void SignIn(const std::string& token, std::function<void(bool)> callback);
    void SetUserData(const std::string& data, std::function<void(bool)> callback);
    void GetUserData(std::function<void(const std::string&)> callback);
    void SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue);
    void SetCrashlyticsUserId(const std::string& userId);
    void LogException(const std::exception& exception);
    void Log(const std::string& message);
    void FetchInstanceId(std::function<void(const std::string&)> callback);

    bool isInitialized() const { return isInitialized_; }
    analytics::AdRevenueTracker* adRevenueTracker() const { return adRevenueTracker_.get(); }

    static void Describe(engine::TypeBuilder<FirebaseAnalyticsServiceImplementor>& type);

private:
    void OnFacadeInitialized();

    engine::Signal<general::services_initialization::IInitializable&,
                   general::services_initialization::InitializationStatus>
        onServiceInitialized_;
    const KvFirebaseSettings* settings_;
    std::atomic<bool> isInitialized_{false};
    std::atomic<bool> isAsyncWorkAvailable_{true};
    std::optional<std::string> savedDeviceId_;
    std::optional<general::abstraction::InstallData> savedInstallData_;
    std::unique_ptr<analytics::AdRevenueTracker> adRevenueTracker_;
    engine::Connection facadeInitialized_;
};

}  // namespace modules::firebase
