#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/signal.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/backends/firebase_modules.h"

namespace modules::firebase {

// The one door to the device's analytics SDK: its analytics, authentication, crash-report, database,
// initialisation, remote-configuration, installations and messaging modules, each an implementation over the SDK
// or an empty stand-in. It refuses to start before the player's consent has been given, and starts its modules by
// priority. Several parts of the game log to it directly, past the analytics manager's held lists and sampling.
class FirebaseManager {
public:
    static void SetUserConsent(bool isConsentAvailable);
    // Null settings keep events and user properties from the SDK while the user id still reaches it.
    static void Initialize(const KvFirebaseSettings* settings);
    [[nodiscard]] static engine::Connection OnInitialize(std::function<void()> handler);
    [[nodiscard]] static engine::Connection OnRemoteConfigFetched(std::function<void(bool)> handler);

    static void LogEvent(const std::string& eventName, const FirebaseParameters& parameters = {});
    static void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);
    static void SetUserId(const std::string& userId);

    static bool IsRemoteConfigFetched();
    static float GetRemoteSettingsFloat(const std::string& key);
    static std::int32_t GetRemoteSettingsInt(const std::string& key);
    static bool GetRemoteSettingsBool(const std::string& key);
    static std::string GetRemoteSettingsString(const std::string& key);

    static bool IsLoggedIn();
    static void SignIn(const std::string& token, std::function<void(bool)> callback);
    static void SetUserData(const std::string& data, std::function<void(bool)> callback);
    static void GetUserData(std::function<void(const std::string&)> callback);

    static void SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue);
    static void SetCrashlyticsUserId(const std::string& userId);
    static void LogException(const std::exception& exception);
    static void Log(const std::string& message);

    static void FetchInstanceId(std::function<void(const std::string&)> callback);
    [[nodiscard]] static engine::Connection SubscribeToMessages(std::function<void(const std::string&)> callback);
    static void UnsubscribeFromMessages(engine::Connection& subscription);

    // The consent vendor that the privacy service answers for this SDK.
    static std::string GetVendorId() { return "229"; }

    // The module serving a contract, or null.
    template <class Contract>
    static Contract* GetModule() {
        return dynamic_cast<Contract*>(
            FindModule([](IFirebaseModule& module) { return dynamic_cast<Contract*>(&module) != nullptr; }));
    }

    // The facade's modules back as at the first use, and no consent (tests).
    static void Reset();

    // Marks the facade as a consent class whose SetUserConsent and GetVendorId the privacy service calls by name.
    static void Describe(engine::TypeBuilder<FirebaseManager>& type);

private:
    static IFirebaseModule* FindModule(const std::function<bool(IFirebaseModule&)>& matches);
    static void InitializeGroup(std::size_t index, const KvFirebaseSettings* settings);
};

}  // namespace modules::firebase
