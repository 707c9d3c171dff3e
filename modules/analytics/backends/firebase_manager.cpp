/*
 * Keeps one process-wide list of modules and routes each static call to the module that serves the
 * wanted contract, looked up anew at every call. Consent has to be answered before the start:
 * without an answer the start logs an error, asks the platform to quit and goes no further. A
 * permitted start runs the modules group by group, from the highest priority down, and then tells
 * the connected handlers. Calls made before the start are not held back here; they go straight to
 * whichever module is in the list at that moment.
 */
#include "modules/analytics/backends/firebase_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <typeindex>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/base/tasks.h"
#include "modules/analytics/backends/bool_text.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/framework/abstraction/privacy_popup_content_texts.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::firebase {
namespace {

using general::CustomDebug;

// Pairs a module with the contract it was listed under. The start compares the contract when it
// swaps the analytics module, while ordinary lookups go by dynamic_cast on the module itself and
// do not read it.
struct Module {
    std::type_index contract;
    std::shared_ptr<IFirebaseModule> module;
};

// Declared ahead of its body because the facade's constructor calls it.
std::vector<Module> DefaultModules();

// The facade's whole state, built with the default modules at the first use. Reset renews the
// modules and the consent flag but leaves both signals, so connected handlers are not dropped by
// it.
struct Facade : engine::Trackable {
    Facade() : firebaseModules(DefaultModules()) {}
    std::vector<Module> firebaseModules;
    // True once an answer has been given, whether it was yes or no. The start checks only that the
    // question was answered.
    bool isConsentSpecified = false;
    engine::Signal<> onInitialize;
    engine::Signal<bool> onRemoteConfigFetched;
};

// Builds fresh module objects at each call, so nothing kept inside an earlier module, such as the
// handlers connected to its signals, carries over. The order matters little to the start, which
// sorts by priority, but it decides which module wins if two serve one contract.
std::vector<Module> DefaultModules() {
    return {
        {typeid(IFirebaseAnalytics), std::make_shared<FirebaseAnalyticsImplementation>()},
        {typeid(IFirebaseAuthentication), std::make_shared<FirebaseAuthenticationImplementation>()},
        {typeid(IFirebaseCrashlytics), std::make_shared<FirebaseCrashlyticsImplementation>()},
        {typeid(IFirebaseDatabase), std::make_shared<FirebaseDatabaseDummy>()},
        {typeid(IFirebaseInitialization), std::make_shared<FirebaseInitializationImplementation>()},
        {typeid(IFirebaseRemoteConfig), std::make_shared<FirebaseRemoteConfigDummy>()},
        {typeid(IFirebaseInstallations), std::make_shared<FirebaseInstallationsImplementation>()},
        {typeid(IFirebaseMessaging), std::make_shared<FirebaseMessagingDummy>()},
    };
}

// The analytics SDK's state of one game: a later game of the process starts it again.
Facade& FirebaseState() {
    static Facade facade;
    // A function-local static runs this lambda once, at the first use of the state, so Reset is
    // registered a single time however often the state is fetched.
    [[maybe_unused]] static const bool forgettable = [] {
        general::Services::ForgetOnReset(&FirebaseManager::Reset);
        return true;
    }();
    return facade;
}

}  // namespace

void FirebaseManager::Describe(engine::TypeBuilder<FirebaseManager>& type) {
    // The names given here are text that callers look up, so renaming the C++ methods leaves them
    // as they are, and changing the text breaks lookups by name.
    type.Name("Modules.Firebase.FirebaseManager").Attribute(general::abstraction::ConsentApiClassAttribute{});
    type.Operation("SetUserConsent", [](bool isConsentAvailable) { SetUserConsent(isConsentAvailable); });
    type.Operation("GetVendorId", [] { return GetVendorId(); });
}

void FirebaseManager::Reset() {
    auto& state = FirebaseState();
    state.firebaseModules = DefaultModules();
    state.isConsentSpecified = false;
}

// Gives the first match in list order. The list keeps ownership, and a start with null settings or
// a Reset replaces modules, so the pointer is meant for immediate use and not for keeping.
IFirebaseModule* FirebaseManager::FindModule(const std::function<bool(IFirebaseModule&)>& matches) {
    for (const auto& entry : FirebaseState().firebaseModules) {
        if (matches(*entry.module)) return entry.module.get();
    }
    return nullptr;
}

void FirebaseManager::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log("[SetUserConsent] FirebaseManager isConsentAvailable: " + analytics::BoolText(isConsentAvailable));
    if (auto* analytics = GetModule<IFirebaseAnalytics>()) analytics->SetUserConsent(isConsentAvailable);
    // Set after the module has been told, and set even when no module serves analytics, so the
    // start is allowed in either case.
    FirebaseState().isConsentSpecified = true;
}

void FirebaseManager::Initialize(const KvFirebaseSettings* settings) {
    auto& state = FirebaseState();
    if (!state.isConsentSpecified) {
        engine::log::Error("FirebaseManager", "You should call SetUserConsent method before Initialize!");
        analytics::PlatformSdks::Quit();
        return;
    }
    if (!settings) {
        for (auto& entry : state.firebaseModules) {
            // The swap comes before the first group starts, so the new module is the one that gets
            // started. It stays in the list until Reset rebuilds it, also through a later start
            // with settings.
            if (entry.contract == typeid(IFirebaseAnalytics))
                entry.module = std::make_shared<FirebaseAnalyticsAttribution>();
        }
    }
    InitializeGroup(0, settings);
}

// One priority at a time, highest first; the next group starts on the main thread once the last has finished.
void FirebaseManager::InitializeGroup(std::size_t index, const KvFirebaseSettings* settings) {
    // The sorted list is rebuilt for each group, so the index is only meaningful while the number
    // of modules and their priorities stay the same. With the default list, index 0 holds the one
    // module of priority 100 and the next index is 1; the seven of priority 0 fill 1 to 7; the
    // call with index 8 finds nothing left and emits. The settings pointer is carried from group
    // to group and must stay valid until the last has started.
    auto& state = FirebaseState();
    std::vector<std::shared_ptr<IFirebaseModule>> ordered;
    for (const auto& entry : state.firebaseModules) ordered.push_back(entry.module);
    // A stable sort keeps list order among equal priorities, so an index passed on from the
    // previous group still points just past the modules already started.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a->initializationPriority() > b->initializationPriority();
    });
    // Also reached at once with an empty list, in which case handlers are told without anything
    // having been started.
    if (index >= ordered.size()) {
        state.onInitialize.Emit();
        return;
    }
    const std::int32_t priority = ordered[index]->initializationPriority();
    std::vector<engine::Task<>> group;
    std::size_t next = index;
    for (; next < ordered.size() && ordered[next]->initializationPriority() == priority; ++next) {
        // Each module of the group is started before any is waited for, so modules of one priority
        // cannot rely on one another being ready.
        group.push_back(ordered[next]->Initialize(settings));
    }
    // Continued from the main thread, where the groups start, so the next one starts there too, in the same frame.
    engine::WhenAll(group).Then({}, [next, settings](const engine::Task<>& all) {
        // A start abandoned at shutdown goes no further.
        if (!all.cancelled()) InitializeGroup(next, settings);
    });
}

// Handlers are told at the end of each completed run of the groups. The facade keeps no note of a
// past run, so connect before starting.
engine::Connection FirebaseManager::OnInitialize(std::function<void()> handler) {
    return FirebaseState().onInitialize.Connect(std::move(handler));
}

engine::Connection FirebaseManager::OnRemoteConfigFetched(std::function<void(bool)> handler) {
    return FirebaseState().onRemoteConfigFetched.Connect(std::move(handler));
}

// After a start with null settings the module found here has an empty LogEvent, and the event ends
// there without an error.
void FirebaseManager::LogEvent(const std::string& eventName, const FirebaseParameters& parameters) {
    if (auto* module = GetModule<IFirebaseAnalytics>()) module->LogEvent(eventName, parameters);
}

void FirebaseManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (auto* module = GetModule<IFirebaseAnalytics>()) module->SetUserProperty(propertyName, propertyValue);
}

void FirebaseManager::SetUserId(const std::string& userId) {
    if (auto* module = GetModule<IFirebaseAnalytics>()) module->SetUserId(userId);
}

bool FirebaseManager::IsRemoteConfigFetched() {
    const auto* module = GetModule<IFirebaseRemoteConfig>();
    return module && module->isDataFetched();
}

// Zero comes back both when no module serves the contract and from the default module, so a caller
// cannot tell a missing value from a real zero. The other getters answer false, 0 or empty text in
// the same way.
float FirebaseManager::GetRemoteSettingsFloat(const std::string& key) {
    auto* module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsFloat(key) : 0.0f;
}

std::int32_t FirebaseManager::GetRemoteSettingsInt(const std::string& key) {
    auto* module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsInt(key) : 0;
}

bool FirebaseManager::GetRemoteSettingsBool(const std::string& key) {
    auto* module = GetModule<IFirebaseRemoteConfig>();
    return module && module->GetRemoteSettingsBool(key);
}

std::string FirebaseManager::GetRemoteSettingsString(const std::string& key) {
    auto* module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsString(key) : std::string();
}

bool FirebaseManager::IsLoggedIn() {
    const auto* module = GetModule<IFirebaseAuthentication>();
    return module && module->isLoggedIn();
}

// With no module for the contract the callback is dropped uncalled. The listed module does answer,
// with false if there is no SDK, and may do so before this call returns.
void FirebaseManager::SignIn(const std::string& token, std::function<void(bool)> callback) {
    if (auto* module = GetModule<IFirebaseAuthentication>()) module->SignIn(token, std::move(callback));
}

void FirebaseManager::SetUserData(const std::string& data, std::function<void(bool)> callback) {
    if (auto* module = GetModule<IFirebaseDatabase>()) module->SetUserData(data, std::move(callback));
}

void FirebaseManager::GetUserData(std::function<void(const std::string&)> callback) {
    if (auto* module = GetModule<IFirebaseDatabase>()) module->GetUserData(std::move(callback));
}

void FirebaseManager::SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue) {
    if (auto* module = GetModule<IFirebaseCrashlytics>()) module->SetUserMetadata(dataKey, dataValue);
}

void FirebaseManager::SetCrashlyticsUserId(const std::string& userId) {
    if (auto* module = GetModule<IFirebaseCrashlytics>()) module->SetUserId(userId);
}

void FirebaseManager::LogException(const std::exception& exception) {
    if (auto* module = GetModule<IFirebaseCrashlytics>()) module->LogException(exception);
}

void FirebaseManager::Log(const std::string& message) {
    if (auto* module = GetModule<IFirebaseCrashlytics>()) module->Log(message);
}

// The answer may come inside this call or from a later scheduler step, so the callback must not
// count on the caller's locals still being there.
void FirebaseManager::FetchInstanceId(std::function<void(const std::string&)> callback) {
    if (auto* module = GetModule<IFirebaseInstallations>()) module->FetchInstanceId(std::move(callback));
}

// The connection belongs to the signal inside the current messaging module. After Reset a new
// module with its own signal is in place, so subscribers have to subscribe again.
engine::Connection FirebaseManager::SubscribeToMessages(std::function<void(const std::string&)> callback) {
    auto* module = GetModule<IFirebaseMessaging>();
    return module ? module->onReceiveMessage().Connect(std::move(callback)) : engine::Connection();
}

void FirebaseManager::UnsubscribeFromMessages(engine::Connection& subscription) { subscription.Disconnect(); }

}  // namespace modules::firebase
