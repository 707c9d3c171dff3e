#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "modules/advertising/ads/ad_mediation_sdk.h"
#include "modules/advertising/ads/max_advertising_service.h"
#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/startup/initializable_service.h"

namespace modules::advertising {

namespace abstraction = general::abstraction;
using general::initialization_queue::IInitializableService;
using general::services_initialization::InitializationStatus;

enum class PrivacyPluginResponse { None = 0, AppInitializationAvailable = 1 };

// Decides, before any ad or analytics service starts, what the player has agreed to: starts the mediation service,
// lets its consent form ask a player in a consent-regulated region once, and then hands a consent flag to each class
// that the ad settings list, by name. The start-up queue does not go past it until the decision is taken.
class MaxPrivacyService final : public abstraction::IPrivacyManager, public IInitializableService {
public:
    static constexpr std::string_view FirstCmpPopupShownKey = "[max] isFirstCmpPopupShown";

    // Over the ad settings asset of the content.
    MaxPrivacyService() = default;
    explicit MaxPrivacyService(const KvMaxSettings& settings) : settings_(&settings) {}
    ~MaxPrivacyService() override;

    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onCompleteCallback,
                           std::function<void(IInitializableService&, InitializationStatus)> onErrorCallback) override;
    // Starts the mediation service; the decision reaches the callback on the main thread.
    void Initialize(std::function<void(PrivacyPluginResponse)> initializeCallback);
    void ShowCmpWindow();
    void ShowCmpWindowFromSettings();
    // Tells every listed consent class; with `overrideConsent` each gets true whatever its vendor's answer.
    void SetUserConsent(bool overrideConsent);
    void LogVendorConsentStatus(std::int32_t vendorId);

    ConsentFlowUserGeography consentFlowUserGeography() const { return consentFlowUserGeography_; }
    bool IsFirstCmpPopupShown() const;
    bool IsCmpAvailableForUser() const { return consentFlowUserGeography_ == ConsentFlowUserGeography::Gdpr; }
    bool NeedToShowCMPWindowOnStart() const { return IsCmpAvailableForUser() && !IsFirstCmpPopupShown(); }

    // The engine's own usage reporting: off from the program's load until the decision is taken.
    static bool isEngineAnalyticsEnabled();
    static void DisableEngineAnalyticsOnLoad();

    static void Describe(engine::TypeBuilder<MaxPrivacyService>& type);

private:
    void OnSdkInitialized(const MediationConfiguration& configuration);
    void OnCmpCompleted(const std::optional<std::string>& error);
    // Runs on the main thread at the next scheduler step, in real time, so that a paused game still decides.
    void OnMainThread(std::function<void()> action);
    void Decide(bool consent);
    const KvMaxSettings& Settings() const;

    const KvMaxSettings* settings_ = nullptr;
    std::atomic<ConsentFlowUserGeography> consentFlowUserGeography_ = ConsentFlowUserGeography::Unknown;
    std::mutex callbackLock_;
    std::function<void(PrivacyPluginResponse)> onInitCallback_;
    bool isShowingFromSettings_ = false;
    std::atomic<bool> isUserConsentGranted_ = false;
    engine::Connection sdkInitialized_;
};

// The platform's tracking-authorisation question. This platform asks nothing: the status is "not determined" and the
// start-up queue goes on in the next frame.
class AtTrackingManager final : public abstraction::IAtTrackingManager, public IInitializableService {
public:
    AtTrackingManager();

    // The registered manager, or an own one kept for the process, with a warning.
    static abstraction::IAtTrackingManager& Instance();

    abstraction::UserAuthorizationStatus authorizationStatus() const override;
    bool IsIDFAAvailable() const { return authorizationStatus() == abstraction::UserAuthorizationStatus::Authorized; }
    void Initialize(std::function<void()> onCompleteCallback) override;
    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onCompleteCallback,
                           std::function<void(IInitializableService&, InitializationStatus)> onErrorCallback) override;

    static void RequestTrackingAuthorization() {}
    // The platform's answer, where it gives one.
    static void OnGetConversionData(abstraction::UserAuthorizationStatus status);

    static engine::Signal<>& BeforeAuthorizationRequestStarted();
    static engine::Signal<abstraction::UserAuthorizationStatus>& OnAuthorizationRequestDone();
    static engine::Signal<abstraction::UserAuthorizationStatus>& OnAuthorizationStatusChange();

    static void Describe(engine::TypeBuilder<AtTrackingManager>& type);

private:
    void SetAuthorizationStatus(abstraction::UserAuthorizationStatus status);

    std::optional<abstraction::UserAuthorizationStatus> currentUserAuthorizationStatus_;
    std::shared_ptr<abstraction::AbTestPopupData> abTestPopupData_;
    engine::Connection requestDone_;
};

// A start-up step that starts the analytics back end's facade once the application may run. Nothing in the game
// creates it; the privacy service decides instead.
class GdprInitializer {
public:
    bool IsAppInitializationAvailable() const { return isAppInitializationAvailable_; }
    void Initialize();
    void RunAppCallback(PrivacyPluginResponse pluginResponse);

private:
    bool isAppInitializationAvailable_ = false;
};

}  // namespace modules::advertising
