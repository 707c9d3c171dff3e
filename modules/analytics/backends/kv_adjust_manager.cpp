/*
 * The static calls pass consent, the start, events and ad revenue on to the attribution SDK that
 * PlatformSdks hands out, and share one Manager record. SetUserConsent has to come before
 * Initialize, which otherwise asks the application to quit. Initialize keeps the settings in the
 * record, and event logging later looks up tokens there. The SDK is fetched anew for each use
 * rather than held, and its absence is tolerated. Reset clears the start, the consent and the
 * cached data, so that a later game can go through the same order again.
 */
#include "modules/analytics/backends/kv_adjust_manager.h"

#include <fmt/format.h>
#include <mutex>

#include "engine/base/log.h"
#include "modules/analytics/backends/bool_text.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/framework/abstraction/privacy_popup_content_texts.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/device_info.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/application_state.h"

namespace modules::adjust {
namespace {

using analytics::PlatformSdks;
using general::CustomDebug;
using general::CustomPlayerPrefs;

struct Manager {
    std::mutex lock;
    engine::Signal<bool> onAdjustInit;
    bool isInitializationStarted = false;
    bool isConsentSpecified = false;
    bool isConsentAllowed = false;
    // Empty until GetConversionData gets a record from the SDK; that record then stays until
    // Reset, and GetCampaignName reads it from here.
    std::optional<analytics::AttributionRecord> adjustAttribution;
    std::string cachedDeviceId;
    general::abstraction::InstallData cachedInstallData;
    const KvAdjustSettings* settings = nullptr;  // the ones it was started with
    // Kept so that Reset can end the pause and resume notifications that Initialize subscribed to.
    engine::Connection background;
};

// The attribution SDK's state of one game: a later game of the process starts it again.
Manager& AdjustState() {
    static Manager manager;
    // A static local is initialized once, so Reset is registered a single time, on the first use
    // of the state, and not on every call.
    [[maybe_unused]] static const bool forgettable = [] {
        general::Services::ForgetOnReset(&KvAdjustManager::Reset);
        return true;
    }();
    return manager;
}

}  // namespace

void EventTokenStruct::Describe(engine::TypeBuilder<EventTokenStruct>& type) {
    type.Name("Modules.Adjust.EventTokenStruct");
    type.Field("eventName", &EventTokenStruct::eventName).Field("eventToken", &EventTokenStruct::eventToken);
}

void KvAdjustSettings::Describe(engine::TypeBuilder<KvAdjustSettings>& type) {
    type.Name("Modules.Adjust.KvAdjustSettings");
    type.Field("appToken", &KvAdjustSettings::appToken);
    type.Field("isDesignedForFamilies", &KvAdjustSettings::isDesignedForFamilies);
    type.Field("eventTokenList", &KvAdjustSettings::eventTokenList);
    type.Field("universalLinkURLSchemes", &KvAdjustSettings::universalLinkURLSchemes);
    type.Field("universalLinkAssociatedDomains", &KvAdjustSettings::universalLinkAssociatedDomains);
}

const std::map<std::string, std::string>& KvAdjustSettings::EventTokens() const {
    // Events are sent from worker threads, so the first use may be on any of them.
    static std::mutex building;
    // One mutex serves all settings objects. It is held during the build, so a second thread waits
    // and then finds the finished map.
    std::lock_guard lock(building);
    if (!eventTokens_) {
        eventTokens_.emplace();
        for (const auto& entry : eventTokenList) {
            // emplace leaves an existing entry alone: the list (a, t1), (a, t2) logs one error and
            // leaves a mapped to t1.
            if (!eventTokens_->emplace(entry.eventName, entry.eventToken).second) {
                CustomDebug::LogError("[AdjustManager] eventToken with name: " + entry.eventName + " already exists!");
            }
        }
    }
    // The reference stays usable after the lock is released because the map is not changed once
    // built. For the same reason, entries added to eventTokenList after the first call have no
    // effect.
    return *eventTokens_;
}

void KvAdjustManager::Describe(engine::TypeBuilder<KvAdjustManager>& type) {
    type.Name("Modules.Adjust.KvAdjustManager").Attribute(general::abstraction::ConsentApiClassAttribute{});
    type.Operation("SetUserConsent", [](bool isConsentAvailable) { SetUserConsent(isConsentAvailable); });
    type.Operation("GetVendorId", [] { return GetVendorId(); });
}

void KvAdjustManager::Reset() {
    auto& state = AdjustState();
    std::lock_guard lock(state.lock);
    state.background.Disconnect();
    // With the flags cleared, the next Initialize runs in full, but it needs a new SetUserConsent
    // first: the previous game's answer does not carry over.
    state.isInitializationStarted = false;
    state.isConsentSpecified = false;
    state.isConsentAllowed = false;
    state.adjustAttribution.reset();
    state.cachedDeviceId.clear();
    state.cachedInstallData = {};
    // Until the next Initialize, token lookups fall back to the shared settings instance.
    state.settings = nullptr;
}

void KvAdjustManager::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log("[SetUserConsent] KvAdjustManager isConsentAvailable: " + analytics::BoolText(isConsentAvailable));
    CustomDebug::Log(
        fmt::format("[Adjust] Requested set user consent to {0}", analytics::BoolText(isConsentAvailable)));
    auto& state = AdjustState();
    {
        // The answer is stored before isConsentSpecified is raised, since the background handler
        // goes by that flag and then passes the stored answer to the SDK.
        std::lock_guard lock(state.lock);
        state.isConsentAllowed = isConsentAvailable;
    }
    // The state's lock is not held during the SDK call. Without an SDK the consent still counts as
    // specified, so Initialize can go on.
    if (const auto sdk = PlatformSdks::attribution()) sdk->SetMeasurementConsent(isConsentAvailable);
    {
        std::lock_guard lock(state.lock);
        state.isConsentSpecified = true;
    }
    CustomDebug::Log(fmt::format("[Adjust] Set user consent to {0}", analytics::BoolText(true)));
}

void KvAdjustManager::Initialize(const KvAdjustSettings& adjustSettings, const std::string& deviceId) {
    auto& state = AdjustState();
    {
        // Testing and setting the flag under one lock lets a single caller through when several
        // threads start at once.
        std::lock_guard lock(state.lock);
        if (state.isInitializationStarted) return;
        state.isInitializationStarted = true;
    }
    // What counts is that an answer was given, not which one: SetUserConsent(false) also lets the
    // start go on.
    if (!state.isConsentSpecified) {
        engine::log::Error("KvAdjustManager", "You should call SetUserConsent method before Initialize!");
        PlatformSdks::Quit();
        return;
    }
    state.cachedDeviceId = deviceId;
    // Only the address is kept, so the settings object must outlive its use here, up to Reset.
    state.settings = &adjustSettings;
    state.background =
        platform::KvApplicationStateRegister::OnApplicationEnteredBackground(&OnApplicationEnteredBackground);
    const auto sdk = PlatformSdks::attribution();
    if (sdk) {
        analytics::AttributionConfig config;
        config.appToken = adjustSettings.AppToken();
        // Both switches follow the debug setting in opposite directions: with debugging on,
        // sandbox is true and allowSuppressLogLevel is false; with it off, the reverse.
        config.sandbox = CustomDebug::Enable();
        config.allowSuppressLogLevel = !CustomDebug::Enable();
        config.verboseLogLevel = true;
        config.urlStrategy = sdk->indiaUrlStrategy();
        config.sendInBackground = true;
        config.sessionCallbackParameters.emplace_back("adid", sdk->deviceIdentifier());
        sdk->Start(config);
    }
    // Emitted without an SDK too, so true means that the start ran through, not that an SDK is
    // present. The settings are already stored, so a handler can log events at once.
    state.onAdjustInit.Emit(true);
}

void KvAdjustManager::Initialize() {
    // The start happens inside the callback, once the device id is delivered, and the settings
    // instance is looked up only then.
    general::DeviceInfo::RequestDeviceId(
        [](const std::string& id) { Initialize(general::ScriptableSingleton<KvAdjustSettings>::Instance(), id); });
}

engine::Connection KvAdjustManager::OnAdjustInit(std::function<void(bool)> handler) {
    return AdjustState().onAdjustInit.Connect(std::move(handler));
}

void KvAdjustManager::OnApplicationEnteredBackground(bool isEntered) {
    auto& state = AdjustState();
    if (!state.isConsentSpecified) return;
    const auto sdk = PlatformSdks::attribution();
    if (!sdk) return;
    if (isEntered) {
        sdk->OnPause();
    } else {
        sdk->OnResume();
        // The stored answer is given to the SDK again on each return to the foreground, after
        // OnResume.
        sdk->SetMeasurementConsent(state.isConsentAllowed);
    }
}

std::optional<std::string> KvAdjustManager::GetEventTokenByEventName(const std::string& eventName) {
    const KvAdjustSettings* settings = nullptr;
    {
        // The lock covers only the copy of the pointer; EventTokens has its own lock and is called
        // after this one is released.
        std::lock_guard lock(AdjustState().lock);
        settings = AdjustState().settings;
    }
    // Before Initialize there are no stored settings, so the shared instance answers and names can
    // already be resolved.
    const auto& tokens =
        (settings ? *settings : general::ScriptableSingleton<KvAdjustSettings>::Instance()).EventTokens();
    const auto found = tokens.find(eventName);
    if (found == tokens.end()) return std::nullopt;
    return found->second;
}

void KvAdjustManager::LogRichEvent(const std::string& eventName,
                                   const general::abstraction::EventParameters& parameters) {
    const auto token = GetEventTokenByEventName(eventName);
    // Only the events that the settings give a token are followed by the attribution service; the others stop here.
    if (!token) {
        CustomDebug::Log("[AdjustManager] missed eventToken for event with name: " + eventName);
        return;
    }
    if (const auto sdk = PlatformSdks::attribution()) sdk->TrackEvent(*token, parameters);
}

void KvAdjustManager::LogEvent(const std::string& eventName, const std::optional<std::string>& value) {
    // A missing value is sent as an empty string, so param_1 is present in every event logged this
    // way.
    LogRichEvent(eventName, {{"param_1", value.value_or(std::string())}});
}

void KvAdjustManager::TrackAdRevenue(const std::string&, const general::abstraction::ConversionParameters& parameters) {
    analytics::AttributionAdRevenue record;
    std::string format;
    for (const auto& [name, value] : parameters) {
        // Only a double sets the revenue; with another type, or no such entry, it stays 0.
        if (name == "value") {
            // A held conversion comes back with its number as a real: it counts all the same.
            if (const auto* number = std::get_if<double>(&value)) record.revenue = *number;
            continue;
        }
        const auto* text = std::get_if<std::string>(&value);
        // Texts that are empty and values of other types are passed over, leaving the defaults.
        // For example, value 0.02, ad_source "x" and ad_format "banner" give revenue 0.02, network
        // "x" and an empty unit and placement.
        if (!text || text->empty()) continue;
        if (name == "ad_source") record.network = *text;
        if (name == "ad_unit_name") record.unit = *text;
        if (name == "ad_format") format = *text;
        if (name == "placement") record.placement = *text;
    }
    const auto sdk = PlatformSdks::attribution();
    if (!sdk) return;
    record.source = sdk->adRevenueSource();
    record.currency = "USD";
    // The record has no field for the format, so it travels as a callback parameter, even when
    // empty.
    record.callbackParameters.emplace_back("ad_format", format);
    sdk->TrackAdRevenue(record);
}

std::string KvAdjustManager::GetAdjustUID() {
    const auto sdk = PlatformSdks::attribution();
    const std::string id = sdk ? sdk->deviceIdentifier() : std::string();
    const std::string stored = CustomPlayerPrefs::GetString(AdjustIdKey);
    // The SDK may have no identifier yet; the one saved by an earlier call then answers, or an
    // empty string if none was saved.
    if (id.empty()) return stored;
    // Writing only on a change spares the preferences a write on each call.
    if (id != stored) CustomPlayerPrefs::SetString(AdjustIdKey, id, true);
    return id;
}

void KvAdjustManager::SetAjIdToFirebase() { firebase::FirebaseManager::SetUserProperty("adjust_id", GetAdjustUID()); }

std::optional<analytics::AttributionRecord> KvAdjustManager::GetConversionData() {
    auto& state = AdjustState();
    std::lock_guard lock(state.lock);
    // An empty answer is not remembered as final: each call asks the SDK again until it has a
    // record.
    if (!state.adjustAttribution) {
        if (const auto sdk = PlatformSdks::attribution()) state.adjustAttribution = sdk->attribution();
    }
    return state.adjustAttribution;
}

std::string KvAdjustManager::GetCampaignName() {
    auto& state = AdjustState();
    std::lock_guard lock(state.lock);
    // This does not ask the SDK, so the name is empty until GetConversionData has obtained a
    // record.
    return state.adjustAttribution ? state.adjustAttribution->campaign : std::string();
}

void KvAdjustManager::SetInstallData(const general::abstraction::InstallData& data) {
    std::lock_guard lock(AdjustState().lock);
    AdjustState().cachedInstallData = data;
}

const std::string& KvAdjustManager::cachedDeviceId() { return AdjustState().cachedDeviceId; }

}  // namespace modules::adjust
