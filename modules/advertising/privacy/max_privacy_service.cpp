/*
 * Takes the consent decision at start-up. Initialize keeps the caller's callback, configures the
 * mediation SDK and starts it; the SDK's signal leads to OnSdkInitialized, which either opens the
 * consent form or goes straight on to a decision. The form's answer comes back through
 * OnCmpCompleted. Both routes meet in Decide, reached through OnMainThread, which switches engine
 * analytics on, passes consent to the listed classes and then releases the waiting callback. The
 * tracking manager further down is a separate, shorter step that settles its status without asking
 * the player.
 */
#include "modules/advertising/privacy/max_privacy_service.h"

#include <charconv>

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/advertising/ads/advertising_settings.h"
#include "modules/advertising/ads/max_advertising_service.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/platform_contracts.h"

namespace modules::advertising {

using general::CustomDebug;
using general::CustomPlayerPrefs;

namespace {

// The flag lives inside a function, so it is constructed on first use and does not depend on the
// order in which static objects of other source files are set up.
std::atomic<bool>& EngineAnalytics() {
    static std::atomic<bool> enabled = false;  // off from the program's load
    return enabled;
}

// Builds the text for the log lines only. No error gives the bare word null; the error say "no"
// gives {"message":"say \"no\""}, because quotes and backslashes get a backslash in front.
std::string ErrorJson(const std::optional<std::string>& error) {
    if (!error) return "null";
    std::string json = "{\"message\":\"";
    for (const char c : *error) {
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    return json + "\"}";
}

}  // namespace

// Settings given to the constructor win over the shared asset. Only their address is kept, so they
// must outlive the service.
const KvMaxSettings& MaxPrivacyService::Settings() const {
    return settings_ ? *settings_ : general::ScriptableSingleton<KvMaxSettings>::Instance();
}

bool MaxPrivacyService::isEngineAnalyticsEnabled() { return EngineAnalytics(); }
void MaxPrivacyService::DisableEngineAnalyticsOnLoad() { EngineAnalytics() = false; }

// Actions queued by OnMainThread capture this, so they are withdrawn here; otherwise one could run
// on a destroyed service. InstanceIfExist may find no scheduler, and then there is nothing to
// withdraw.
MaxPrivacyService::~MaxPrivacyService() {
    if (const auto scheduler = general::Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(this);
}

void MaxPrivacyService::Describe(engine::TypeBuilder<MaxPrivacyService>& type) {
    type.Name("Modules.Max.MaxPrivacyService")
        .Base<abstraction::IPrivacyManager>()
        .Base<IInitializableService>()
        .Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        -150, general::ioc::TypeOf<abstraction::IPrivacyManager>(),
        {general::ioc::TypeOf<platform::IAdvertisingIdentifier>()}));
}

bool MaxPrivacyService::IsFirstCmpPopupShown() const {
    return CustomPlayerPrefs::GetBool(FirstCmpPopupShownKey, false);
}

// The completion callback is held until Decide runs. In a consent-regulated region that can be as
// late as the moment the player closes the form, and the queue waits that long.
void MaxPrivacyService::InitializeService(
    general::ioc::IServiceContainer&, std::function<void()> onCompleteCallback,
    std::function<void(IInitializableService&, InitializationStatus)> onErrorCallback) {
    CustomDebug::Log("[max.privacy] initialize");
    Initialize([this, onCompleteCallback, onErrorCallback](PrivacyPluginResponse response) {
        if (response == PrivacyPluginResponse::AppInitializationAvailable) {
            if (onCompleteCallback) onCompleteCallback();
        } else if (onErrorCallback) {
            onErrorCallback(*this, InitializationStatus::Failed);
        }
    });
}

void MaxPrivacyService::Initialize(std::function<void(PrivacyPluginResponse)> initializeCallback) {
    {
        // The callback is stored before the SDK is touched, so a decision that comes early still
        // finds it. A second call replaces a callback that has not run yet.
        std::lock_guard guard(callbackLock_);
        onInitCallback_ = std::move(initializeCallback);
    }
    auto& sdk = AdMediationSdk::Current();
    // Connected before InitializeSdk at the end of this method, so that the signal cannot be
    // raised before anyone listens.
    sdkInitialized_ = sdk.onSdkInitialized().Connect(
        [this](const MediationConfiguration& configuration) { OnSdkInitialized(configuration); });
    const KvMaxSettings& settings = Settings();
    const auto& adapters = settings.EnabledAdapters();
    // Data processing options are set only when this adapter is enabled. With the LDU mode off an
    // empty list is sent, which is still an explicit call rather than none.
    if (std::find(adapters.begin(), adapters.end(), KvMaxSettings::AdditionalNetworkAdapter) != adapters.end()) {
        sdk.SetDataProcessingOptions(
            settings.IsLduModeEnabled ? std::vector<std::string>{"LDU"} : std::vector<std::string>{}, 0, 0);
    }
    if (const auto abTest = general::Services::AbTestService()) {
        for (const auto& [type, data] : abTest->testsData()) {
            // Tests of other kinds fail the cast and are passed over. The first in-game
            // advertising test ends the search even if its keyword list is empty, so a later test
            // of that kind is not consulted.
            const auto inGame = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(data);
            if (!inGame) continue;
            if (const auto keywords = inGame->maxWaterfallKeywords(); !keywords.empty())
                sdk.SetTargetingKeywords(keywords);
            break;
        }
    }
    MaxUtils::Initialize();
    sdk.SetSdkKey(settings.SdkKey);
    sdk.InitializeSdk();
}

// Chooses between form and immediate decision. Gdpr with the form not yet shown opens it; Gdpr
// with the form already shown decides with false, so each vendor's stored answer is looked up;
// Other decides with true, which skips the lookup; Unknown decides with false like a returning
// Gdpr player.
void MaxPrivacyService::OnSdkInitialized(const MediationConfiguration& configuration) {
    CustomDebug::Log("[max.privacy] SDK initialized. Config: {\"countryCode\":\"" + configuration.countryCode +
                     "\",\"consentFlowUserGeography\":" +
                     std::to_string(static_cast<int>(configuration.consentFlowUserGeography)) + "}");
    consentFlowUserGeography_ = configuration.consentFlowUserGeography;
    if (configuration.consentFlowUserGeography == ConsentFlowUserGeography::Gdpr && !IsFirstCmpPopupShown()) {
        ShowCmpWindow();
        return;
    }
    const bool consent = configuration.consentFlowUserGeography == ConsentFlowUserGeography::Other;
    OnMainThread([this, consent] { Decide(consent); });
}

// Consent goes out before the callback runs, so whatever the start-up queue starts next finds the
// consent classes already told.
void MaxPrivacyService::Decide(bool consent) {
    EngineAnalytics() = true;
    SetUserConsent(consent);
    std::function<void(PrivacyPluginResponse)> callback;
    {
        std::lock_guard guard(callbackLock_);
        // The callback is taken out under the lock and called after it is released, so it may call
        // Initialize again without a deadlock. Taking it out also makes it run once: a later
        // decision, such as one made from the settings screen, only sends the consent again. The
        // explicit null is needed because a moved-from std::function has an unspecified state.
        callback = std::move(onInitCallback_);
        onInitCallback_ = nullptr;
    }
    if (callback) callback(PrivacyPluginResponse::AppInitializationAvailable);
}

void MaxPrivacyService::OnMainThread(std::function<void()> action) {
    general::Scheduler::Instance()->CallMethodWithDelay(this, general::SchedulerAction(std::move(action)), 0.0f, true);
}

void MaxPrivacyService::ShowCmpWindow() {
    auto& sdk = AdMediationSdk::Current();
    CustomDebug::Log(std::string("[max.privacy] Show cmp for existing user. Has supported cmp ") +
                     (sdk.hasSupportedCmp() ? "True" : "False"));
    sdk.ShowCmpForExistingUser([this](std::optional<std::string> error) { OnCmpCompleted(error); });
}

// The mark is set before the form opens, because OnCmpCompleted reads it to tell this request from
// the one at start-up.
void MaxPrivacyService::ShowCmpWindowFromSettings() {
    isShowingFromSettings_ = true;
    ShowCmpWindow();
}

// Sorts the form's answer into three cases: asked from settings, failed at start-up, and answered
// at start-up. Each decides with false, meaning that consent is read vendor by vendor and not that
// it is refused.
void MaxPrivacyService::OnCmpCompleted(const std::optional<std::string>& error) {
    // An answer from settings counts as shown even when it carries an error, and it is not subject
    // to the once-per-run check below, so the player can change the choice repeatedly.
    if (isShowingFromSettings_) {
        OnMainThread([this, error] {
            CustomDebug::Log("[max.privacy] CMP show callback from settings. Error: " + ErrorJson(error));
            isShowingFromSettings_ = false;
            CustomPlayerPrefs::SetBool(FirstCmpPopupShownKey, true);
            Decide(false);
        });
        return;
    }
    if (error) {
        OnMainThread([this, error] {
            // The flag stays unset, so the form is shown again at the next start.
            CustomDebug::Log("[max.privacy] CMP show callback. Error: " + ErrorJson(error));
            Decide(false);
        });
        return;
    }
    // exchange returns the former value: the first answer gets false and goes on, the next gets
    // true and stops here.
    if (isUserConsentGranted_.exchange(true)) return;  // a second error-free answer in one run
    OnMainThread([this] {
        CustomDebug::Log("[max.privacy] CMP show callback. Error: " + ErrorJson(std::nullopt));
        CustomPlayerPrefs::SetBool(FirstCmpPopupShownKey, true);
        Decide(false);
    });
}

// Looks up each configured class by name and calls its operations through the type registry, so
// this code needs no compile-time link to them. A name the registry does not know is skipped, and
// a class without SetUserConsent is logged while the loop carries on.
void MaxPrivacyService::SetUserConsent(bool overrideConsent) {
    CustomDebug::Log("[service.privacy] SetUserConsent.");
    for (const auto& className : Settings().ConsentApiClasses) {
        const engine::TypeInfo* type = engine::Types().Find(className);
        if (!type) continue;
        bool consent = true;
        if (!overrideConsent) {
            std::string vendor;
            if (const auto* getVendorId = type->Operation<std::string()>("GetVendorId")) vendor = (*getVendorId)();
            CustomDebug::Log("[service.privacy] SetUserConsent classType:" + type->name() + " vendorId:" + vendor);
            // Without a vendor id there is no answer to look up, so the class is told false.
            if (vendor.empty()) {
                CustomDebug::Log("Class " + std::string(type->shortName()) + " does not implement vendorID");
                consent = false;
            } else {
                std::int32_t number = 0;
                const auto [end, failure] = std::from_chars(vendor.data(), vendor.data() + vendor.size(), number);
                // The whole text must be a number that fits 32 bits. "12" looks up vendor 12,
                // while "12a" stops before the end and leaves consent at its initial true.
                if (failure == std::errc() && end == vendor.data() + vendor.size()) {
                    // A vendor for which the SDK has no answer counts as not consenting.
                    consent = AdMediationSdk::Current().GetAdditionalConsentStatus(number).value_or(false);
                }
            }
        }
        if (const auto* setUserConsent = type->Operation<void(bool)>("SetUserConsent")) {
            (*setUserConsent)(consent);
            CustomDebug::Log("[service.privacy] SetUserConsent classType:" + type->name() +
                             " parameters:" + (consent ? "True" : "False"));
        } else {
            CustomDebug::LogError("Class " + std::string(type->shortName()) +
                                  " does not implement static method SetUserConsent");
        }
    }
    CustomDebug::Log("[service.privacy] SetUserConsent End");
}

// An unknown status is logged as empty text, which keeps it distinct from a refusal;
// SetUserConsent treats both as false.
void MaxPrivacyService::LogVendorConsentStatus(std::int32_t vendorId) {
    const auto status = AdMediationSdk::Current().GetAdditionalConsentStatus(vendorId);
    CustomDebug::Log("[max.privacy] Vendor consent status: " + std::string(status ? (*status ? "True" : "False") : ""));
}

// ---- tracking ----

AtTrackingManager::AtTrackingManager() : abTestPopupData_(std::make_shared<abstraction::AbTestPopupData>()) {}

engine::Signal<>& AtTrackingManager::BeforeAuthorizationRequestStarted() {
    static engine::Signal<> signal;
    return signal;
}

engine::Signal<abstraction::UserAuthorizationStatus>& AtTrackingManager::OnAuthorizationRequestDone() {
    static engine::Signal<abstraction::UserAuthorizationStatus> signal;
    return signal;
}

engine::Signal<abstraction::UserAuthorizationStatus>& AtTrackingManager::OnAuthorizationStatusChange() {
    static engine::Signal<abstraction::UserAuthorizationStatus> signal;
    return signal;
}

void AtTrackingManager::OnGetConversionData(abstraction::UserAuthorizationStatus status) {
    OnAuthorizationRequestDone().Emit(status);
}

// The registered manager is looked up on every call, so one registered later takes over from the
// fallback. References obtained earlier still point to the fallback, which stays alive.
abstraction::IAtTrackingManager& AtTrackingManager::Instance() {
    static std::shared_ptr<abstraction::IAtTrackingManager> own;
    if (const auto registered = general::Services::AtTrackingManager()) return *registered;
    CustomDebug::LogWarning("Services.AtTrackingManager is null.");
    if (!own) own = std::make_shared<AtTrackingManager>();
    return *own;
}

abstraction::UserAuthorizationStatus AtTrackingManager::authorizationStatus() const {
    return currentUserAuthorizationStatus_.value_or(abstraction::UserAuthorizationStatus::NotDetermined);
}

void AtTrackingManager::SetAuthorizationStatus(abstraction::UserAuthorizationStatus status) {
    // An empty optional equals no status, so the first one is stored and announced even if it is
    // NotDetermined, the value authorizationStatus already reported.
    if (currentUserAuthorizationStatus_ == status) return;
    currentUserAuthorizationStatus_ = status;
    OnAuthorizationStatusChange().Emit(status);
}

// The listener is connected first, then this method itself raises the signal with NotDetermined,
// which sets the status and completes the step. The listener disconnects after one answer.
void AtTrackingManager::Initialize(std::function<void()> onCompleteCallback) {
    requestDone_ =
        OnAuthorizationRequestDone().Connect([this, onCompleteCallback](abstraction::UserAuthorizationStatus status) {
            SetAuthorizationStatus(status);
            requestDone_.Disconnect();
            if (onCompleteCallback) onCompleteCallback();
        });
    if (const auto abTest = general::Services::AbTestService()) {
        if (auto popup = abTest->GetTestData<abstraction::AbTestPopupData>()) abTestPopupData_ = std::move(popup);
    }
    OnAuthorizationRequestDone().Emit(abstraction::UserAuthorizationStatus::NotDetermined);
}

// Completion is handed to the scheduler instead of being called from within the signal. The error
// callback is left unnamed because this step reports no failure.
void AtTrackingManager::InitializeService(general::ioc::IServiceContainer&, std::function<void()> onCompleteCallback,
                                          std::function<void(IInitializableService&, InitializationStatus)>) {
    Initialize([this, onCompleteCallback] {
        general::Scheduler::Instance()->CallMethodFromEngineThread(this, general::SchedulerAction([onCompleteCallback] {
                                                                       if (onCompleteCallback) onCompleteCallback();
                                                                   }));
    });
}

void AtTrackingManager::Describe(engine::TypeBuilder<AtTrackingManager>& type) {
    type.Name("Modules.General.AtTrackingManager")
        .Base<abstraction::IAtTrackingManager>()
        .Base<IInitializableService>()
        .Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        -101, general::ioc::TypeOf<abstraction::IAtTrackingManager>()));
}

// ---- the unused start-up step ----

void GdprInitializer::Initialize() { firebase::FirebaseManager::Initialize(nullptr); }

// Any response other than AppInitializationAvailable leaves the flag and the analytics facade
// untouched.
void GdprInitializer::RunAppCallback(PrivacyPluginResponse pluginResponse) {
    if (pluginResponse != PrivacyPluginResponse::AppInitializationAvailable) return;
    isAppInitializationAvailable_ = true;
    firebase::FirebaseManager::Initialize(nullptr);
}

}  // namespace modules::advertising
