/*
 * Carries the facade's calls to the device SDK, which is fetched from PlatformSdks at each call
 * and may be null. Without it, plain calls do nothing and calls with a callback answer with false
 * or empty text. Two paths finish later through the scheduler: the dependency check, which ends
 * its task from a scheduled step, and the installation id, which is polled until its request
 * completes. Both bind their scheduled steps to one owner object that lives as long as the
 * process.
 */
#include "modules/analytics/backends/firebase_modules.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/base/handle.h"
#include "modules/analytics/backends/bool_text.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace modules::firebase {
namespace {

using analytics::PlatformSdks;
using analytics::SdkParameters;
using general::CustomDebug;

// What the modules' main-thread continuations are bound to: it lives for the process.
struct ModulesLife final : engine::Trackable {};

// One shared owner instead of the modules themselves, because the facade can replace a module
// while a scheduled step is still waiting.
const ModulesLife& ModulesOwner() {
    static const ModulesLife owner;
    return owner;
}

// Looks at the request once per call and schedules itself again while it is unfinished, with no
// limit on the number of looks. The shared pointer in the lambda keeps the request alive between
// looks. With a delay of 0.5 seconds, a request that completes 1.2 seconds after the first look is
// reported at about 1.5.
void PollInstallationId(std::shared_ptr<analytics::IInstallationIdRequest> request, float delaySeconds,
                        std::function<void(const std::string&)> callback) {
    if (!request->isCompleted()) {
        general::Scheduler::Instance()->CallMethodWithDelay(general::SchedulerTarget(&ModulesOwner()),
                                                            general::SchedulerAction([request, delaySeconds, callback] {
                                                                PollInstallationId(request, delaySeconds, callback);
                                                            }),
                                                            delaySeconds, true);
        return;
    }
    // Completion ends the polling whether it succeeded or failed; only an unfinished request is
    // looked at again. A failure reaches the callback as empty text, so callers must treat empty
    // as no id.
    if (request->isSucceeded()) {
        const std::string id = request->id();
        CustomDebug::Log("Firebase Id fetched: " + id);
        if (callback) callback(id);
    } else {
        CustomDebug::LogError("Failed Firebase Id fetch");
        if (callback) callback(std::string());
    }
}

}  // namespace

void DefaultValueStruct::Describe(engine::TypeBuilder<DefaultValueStruct>& type) {
    type.Name("Modules.Firebase.DefaultValueStruct");
    // The quoted names are the keys by which the fields are known outside C++, so they have to
    // stay the same when a member is renamed.
    type.Field("key", &DefaultValueStruct::key).Field("value", &DefaultValueStruct::value);
    type.Field("description", &DefaultValueStruct::description);
}

void KvFirebaseSettings::Describe(engine::TypeBuilder<KvFirebaseSettings>& type) {
    type.Name("Modules.Firebase.KvFirebaseSettings");
    type.Field("cacheExpiration", &KvFirebaseSettings::cacheExpiration);
    type.Field("defaultValues", &KvFirebaseSettings::defaultValues);
    type.Field("firebaseIdFetchRetryDelay", &KvFirebaseSettings::firebaseIdFetchRetryDelay);
    type.Field("firebaseMessagingTopic", &KvFirebaseSettings::firebaseMessagingTopic);
}

void FirebaseAnalyticsImplementation::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(
        fmt::format("[Firebase] Requested set user consent to {0}", analytics::BoolText(isConsentAvailable)));
    if (const auto sdk = PlatformSdks::analytics()) sdk->SetAnalyticsCollectionEnabled(true);
    CustomDebug::Log(fmt::format("[Firebase] Set user consent to {0}", analytics::BoolText(true)));
}

// Turns the facade's variant values into the kinds handed to the SDK: null becomes the text
// "null", a boolean becomes its text form, and whole numbers, real numbers and text go through
// unchanged. A level of 3 therefore arrives as the integer 3, while a true arrives as text.
// Parameter order is kept.
void FirebaseAnalyticsImplementation::LogEvent(const std::string& eventName, const FirebaseParameters& parameters) {
    const auto sdk = PlatformSdks::analytics();
    if (!sdk) return;
    SdkParameters converted;
    converted.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        if (std::holds_alternative<std::monostate>(value)) {
            converted.emplace_back(name, std::string("null"));
        } else if (const auto* b = std::get_if<bool>(&value)) {
            converted.emplace_back(name, analytics::BoolText(*b));
        } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
            converted.emplace_back(name, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            converted.emplace_back(name, *d);
        } else {
            // Whatever is left is taken to be text. A further alternative added to the variant
            // needs its own branch above, or std::get throws std::bad_variant_access here.
            converted.emplace_back(name, std::get<std::string>(value));
        }
    }
    sdk->LogEvent(eventName, converted);
}

void FirebaseAnalyticsImplementation::SetUserProperty(const std::string& propertyName,
                                                      const std::string& propertyValue) {
    if (const auto sdk = PlatformSdks::analytics()) sdk->SetUserProperty(propertyName, propertyValue);
}

void FirebaseAnalyticsImplementation::SetUserId(const std::string& userId) {
    if (const auto sdk = PlatformSdks::analytics()) sdk->SetUserId(userId);
}

void FirebaseAnalyticsAttribution::SetUserConsent(bool isConsentAvailable) {
    // A temporary is enough, since the implementation keeps no state of its own and acts only on
    // the shared SDK. The two modules thus treat consent alike.
    FirebaseAnalyticsImplementation().SetUserConsent(isConsentAvailable);
}

void FirebaseAnalyticsAttribution::SetUserId(const std::string& userId) {
    if (const auto sdk = PlatformSdks::analytics()) sdk->SetUserId(userId);
}

bool FirebaseAuthenticationImplementation::isLoggedIn() const {
    const auto sdk = PlatformSdks::analytics();
    return sdk && sdk->hasCurrentUser();
}

// Without the SDK the callback gets false before this method returns; otherwise it runs when the
// SDK reports its result.
void FirebaseAuthenticationImplementation::SignIn(const std::string& token, std::function<void(bool)> callback) {
    const auto sdk = PlatformSdks::analytics();
    if (!sdk) {
        if (callback) callback(false);
        return;
    }
    sdk->SignInWithAccessToken(
        token, [callback](analytics::IAnalyticsSdk::SignInResult result, const std::string& error) {
            using Result = analytics::IAnalyticsSdk::SignInResult;
            // A cancelled and a failed sign-in differ only in the log. The callback hears false
            // for both and true for SignedIn alone.
            if (result == Result::Cancelled) {
                CustomDebug::LogError("Firebase sign in was canceled.");
            } else if (result == Result::Failed) {
                CustomDebug::LogError(fmt::format("Firebase sign in has encountered an error: {0}", error));
            }
            // The callback may be empty, and calling an empty std::function would throw, hence the
            // test here and in the other methods that take one.
            if (callback) callback(result == Result::SignedIn);
        });
}

void FirebaseAuthenticationDummy::SignIn(const std::string&, std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void FirebaseCrashlyticsImplementation::SetUserMetadata(const std::string& dataKey, const std::string& dataValue) {
    if (const auto sdk = PlatformSdks::analytics()) sdk->SetCrashCustomKey(dataKey, dataValue);
}

void FirebaseCrashlyticsImplementation::SetUserId(const std::string& userId) {
    if (const auto sdk = PlatformSdks::analytics()) sdk->SetCrashUserId(userId);
}

void FirebaseCrashlyticsImplementation::LogException(const std::exception& exception) {
    // Only the exception's text is passed on; its type does not reach the report.
    if (const auto sdk = PlatformSdks::analytics()) sdk->LogCrashException(exception.what());
}

void FirebaseCrashlyticsImplementation::Log(const std::string& message) {
    if (const auto sdk = PlatformSdks::analytics()) sdk->LogCrashMessage(message);
}

void FirebaseCrashlyticsDummy::LogException(const std::exception& exception) {
    // Throws a new std::runtime_error with the same text, so handlers that catch by the original
    // type will not match.
    throw std::runtime_error(exception.what());
}

void FirebaseDatabaseDummy::SetUserData(const std::string&, std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void FirebaseDatabaseDummy::GetUserData(std::function<void(const std::string&)> callback) {
    if (callback) callback(std::string());
}

// The check runs inside this call, and only acting on its result is left to the scheduler. The
// task is completed after a failed check too, so the modules of lower priority still start and the
// failure shows only in the log.
engine::Task<> FirebaseInitializationImplementation::Initialize(const KvFirebaseSettings*) {
    engine::TaskSource<> done;
    const auto sdk = PlatformSdks::analytics();
    // Empty text means success. A null SDK gives a non-empty text, and that is what keeps the
    // lambda below from reaching sdk->SetDebugLogLevel() through a null pointer.
    const std::string status = sdk ? sdk->CheckAndFixDependencies() : std::string("no analytics SDK");
    // The lambda holds its own copies of the task source, the status and the SDK pointer, because
    // it may run after this method's locals are gone. It is mutable because completing the
    // captured source changes it.
    general::Scheduler::Instance()->CallMethodFromEngineThread(
        general::SchedulerTarget(&ModulesOwner()), general::SchedulerAction([done, status, sdk]() mutable {
            if (!status.empty()) {
                CustomDebug::LogError(fmt::format("Could not resolve all Firebase dependencies: {0}", status));
            } else if (CustomDebug::Enable()) {
                sdk->SetDebugLogLevel();
            }
            done.SetResult();
        }));
    return done.task();
}

engine::Task<> FirebaseRemoteConfigDummy::Initialize(const KvFirebaseSettings*) {
    // The signal fires during the start itself, so only handlers connected beforehand hear that
    // nothing was fetched.
    onRemoteConfigFetch_.Emit(false);
    return engine::Task<>::Completed();
}

void FirebaseInstallationsImplementation::FetchInstanceId(std::function<void(const std::string&)> callback) {
    const auto sdk = PlatformSdks::analytics();
    if (!sdk) {
        CustomDebug::LogError("Failed Firebase Id fetch");
        if (callback) callback(std::string());
        return;
    }
    // The delay comes from the settings singleton and not from the pointer given at the start, so
    // it is available even when the facade was started with null settings.
    const auto delay = general::ScriptableSingleton<KvFirebaseSettings>::Instance().FirebaseIdFetchRetryDelay();
    // The setting is in milliseconds and the scheduler takes seconds: 1500 becomes 1.5. The first
    // look at the request is immediate, and the delay applies only between looks.
    PollInstallationId(sdk->FetchInstallationId(), static_cast<float>(delay) / 1000.0f, std::move(callback));
}

void FirebaseInstallationsDummy::FetchInstanceId(std::function<void(const std::string&)> callback) {
    if (callback) callback(std::string());
}

}  // namespace modules::firebase
