/*
 * Declares the contracts that the facade looks up and the modules that fulfil them. Each contract
 * derives from one base that supplies a start priority and an asynchronous start, which does
 * nothing unless overridden. The implementations pass calls on to the device SDK, and the dummies
 * give fixed negative or empty answers, so callers can use either through the same contract.
 * Priorities order the start: the dependency check has 100 and the others 0, so it finishes before
 * they begin.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "engine/base/signal.h"
#include "engine/base/tasks.h"
#include "modules/framework/abstraction/contracts_analytics.h"

namespace modules::firebase {

// A forward declaration is enough because only pointers to the settings appear here, which spares
// users of this header the full definition.
class KvFirebaseSettings;

// Parameters of an analytics event as the facade takes them: text, whole and real numbers, booleans and null.
using FirebaseParameters = general::abstraction::ConversionParameters;

// One module of the analytics SDK's facade. Modules of a higher priority are started first, and those of one
// priority together.
class IFirebaseModule {
public:
    // Virtual so that deleting a module through a pointer to this base runs the destructor of the
    // actual class.
    virtual ~IFirebaseModule() = default;
    // Modules with an equal value start together, and a lower value waits for the group above it.
    // The facade asks again for each group, so the value must not change during a start, or
    // modules could be skipped or started twice.
    virtual std::int32_t initializationPriority() const = 0;
    // Settings may be null.
    virtual engine::Task<> Initialize(const KvFirebaseSettings* settings) { return engine::Task<>::Completed(); }
};

// The base is virtual here and in the other contracts, so a class serving two of them would still
// be one module with one priority. It also means that getting from the base to a contract needs
// dynamic_cast, as static_cast cannot go down from a virtual base.
class IFirebaseAnalytics : public virtual IFirebaseModule {
public:
    // The facade calls this before it starts the modules, so an implementation cannot depend on
    // its own Initialize having run.
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    // Values may be null, so an implementation has to decide how to represent that to its SDK.
    virtual void LogEvent(const std::string& eventName, const FirebaseParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void SetScreenName(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

// The sign-in callback may be empty, and it may run before SignIn returns. It receives true only
// for a completed sign-in; a cancelled or failed one gives false.
class IFirebaseAuthentication : public virtual IFirebaseModule {
public:
    virtual bool isLoggedIn() const = 0;
    virtual void SignIn(const std::string& token, std::function<void(bool)> callback) = 0;
};

// The user id here is the one attached to crash reports. It is set apart from the analytics user
// id, and setting one does not set the other.
class IFirebaseCrashlytics : public virtual IFirebaseModule {
public:
    virtual void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // An implementation may throw from here, as the dummy below does, so callers cannot assume
    // that logging an exception returns normally.
    virtual void LogException(const std::exception& exception) = 0;
    virtual void Log(const std::string& message) = 0;
};

// Writing answers with success or failure, reading with text. Empty text is also what a reader
// gets when there is nothing to give, so it cannot be told from stored empty text.
class IFirebaseDatabase : public virtual IFirebaseModule {
public:
    virtual void SetUserData(const std::string& data, std::function<void(bool)> callback) = 0;
    virtual void GetUserData(std::function<void(const std::string&)> callback) = 0;
};

// Adds no methods: the contract exists so that the module can be listed and found, and its work is
// done in Initialize.
class IFirebaseInitialization : public virtual IFirebaseModule {};

// The getters return plain values with no sign of whether the key was known. Check isDataFetched
// first where a default must be told from a fetched value.
class IFirebaseRemoteConfig : public virtual IFirebaseModule {
public:
    // Gives the module's own signal by reference, so handlers are tied to that module and do not
    // move to one that replaces it.
    virtual engine::Signal<bool>& onRemoteConfigFetch() = 0;
    virtual bool isDataFetched() const = 0;
    virtual float GetRemoteSettingsFloat(const std::string& key) = 0;
    virtual std::int32_t GetRemoteSettingsInt(const std::string& key) = 0;
    virtual bool GetRemoteSettingsBool(const std::string& key) = 0;
    virtual std::string GetRemoteSettingsString(const std::string& key) = 0;
};

class IFirebaseInstallations : public virtual IFirebaseModule {
public:
    // The callback gets the id, or empty text on failure. It may run within the call or much
    // later, so whatever it captures has to live long enough.
    virtual void FetchInstanceId(std::function<void(const std::string&)> callback) = 0;
};

class IFirebaseMessaging : public virtual IFirebaseModule {
public:
    // Also a reference to the module's own signal; hold on to the module's lifetime when keeping a
    // connection. The text is passed by reference, so a handler that needs it later should copy
    // it.
    virtual engine::Signal<const std::string&>& onReceiveMessage() = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isSubscribed() const = 0;
};

// The SDK's analytics: events, user properties and the user id.
class FirebaseAnalyticsImplementation final : public IFirebaseAnalytics {
public:
    std::int32_t initializationPriority() const override { return 0; }
    // Collection is switched on whatever the answer: the answer travels with the events.
    void SetUserConsent(bool isConsentAvailable) override;
    // Null and boolean values reach the SDK as text, while numbers keep their kind. Without an SDK
    // the event is dropped.
    void LogEvent(const std::string& eventName, const FirebaseParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetScreenName(const std::string& screenName, const std::string& screenClass) override {}
    void SetUserId(const std::string& userId) override;
};

// What stands in for the analytics module when the facade is started without settings: only the user id reaches
// the SDK.
class FirebaseAnalyticsAttribution final : public IFirebaseAnalytics {
public:
    std::int32_t initializationPriority() const override { return 0; }
    // Hands the call to the full implementation, so collection is switched on here as well; it is
    // the empty methods below that keep events and properties back.
    void SetUserConsent(bool isConsentAvailable) override;
    void LogEvent(const std::string& eventName, const FirebaseParameters& parameters) override {}
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override {}
    void SetScreenName(const std::string& screenName, const std::string& screenClass) override {}
    void SetUserId(const std::string& userId) override;
};

// Stops everything, the user id included, which is where it differs from the attribution module
// above.
class FirebaseAnalyticsDummy final : public IFirebaseAnalytics {
public:
    std::int32_t initializationPriority() const override { return 0; }
    void SetUserConsent(bool isConsentAvailable) override {}
    void LogEvent(const std::string& eventName, const FirebaseParameters& parameters) override {}
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override {}
    void SetScreenName(const std::string& screenName, const std::string& screenClass) override {}
    void SetUserId(const std::string& userId) override {}
};

// Keeps no login state of its own: each question goes to the SDK, and without one the player
// counts as not logged in.
class FirebaseAuthenticationImplementation final : public IFirebaseAuthentication {
public:
    std::int32_t initializationPriority() const override { return 0; }
    bool isLoggedIn() const override;
    void SignIn(const std::string& token, std::function<void(bool)> callback) override;
};

// Refuses each sign-in by calling back with false at once, so a waiting caller is still released.
class FirebaseAuthenticationDummy final : public IFirebaseAuthentication {
public:
    std::int32_t initializationPriority() const override { return 0; }
    bool isLoggedIn() const override { return false; }
    void SignIn(const std::string& token, std::function<void(bool)> callback) override;
};

// Crash reports: custom keys, the user id, exceptions and breadcrumbs.
class FirebaseCrashlyticsImplementation final : public IFirebaseCrashlytics {
public:
    std::int32_t initializationPriority() const override { return 0; }
    void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) override;
    void SetUserId(const std::string& userId) override;
    void LogException(const std::exception& exception) override;
    void Log(const std::string& message) override;
};

class FirebaseCrashlyticsDummy final : public IFirebaseCrashlytics {
public:
    std::int32_t initializationPriority() const override { return 0; }
    void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) override {}
    void SetUserId(const std::string& userId) override {}
    // Without crash reports an exception is raised again, so that it is not lost.
    void LogException(const std::exception& exception) override;
    void Log(const std::string& message) override {}
};

// Answers inside the call, with false for a write and empty text for a read, and stores nothing.
// Data written is therefore not there to be read back.
class FirebaseDatabaseDummy final : public IFirebaseDatabase {
public:
    std::int32_t initializationPriority() const override { return 0; }
    void SetUserData(const std::string& data, std::function<void(bool)> callback) override;
    void GetUserData(std::function<void(const std::string&)> callback) override;
};

// Checks the SDK's dependencies before any other module starts.
class FirebaseInitializationImplementation final : public IFirebaseInitialization {
public:
    // Higher than the 0 of the other modules, which puts this one in a group by itself ahead of
    // them. A module that had to start after the check but before the rest would take a value
    // between, such as 50.
    std::int32_t initializationPriority() const override { return 100; }
    // Ends on the main thread, after the check's result has been acted on.
    engine::Task<> Initialize(const KvFirebaseSettings* settings) override;
};

// With no check to wait for, it uses the common priority and the base's already completed start.
class FirebaseInitializationDummy final : public IFirebaseInitialization {
public:
    std::int32_t initializationPriority() const override { return 0; }
};

// Reports a failed fetch when started, and afterwards answers each key with zero, false or empty
// text. Code that uses it has to bring its own defaults.
class FirebaseRemoteConfigDummy final : public IFirebaseRemoteConfig {
public:
    std::int32_t initializationPriority() const override { return 0; }
    engine::Task<> Initialize(const KvFirebaseSettings* settings) override;
    engine::Signal<bool>& onRemoteConfigFetch() override { return onRemoteConfigFetch_; }
    bool isDataFetched() const override { return false; }
    float GetRemoteSettingsFloat(const std::string& key) override { return 0; }
    std::int32_t GetRemoteSettingsInt(const std::string& key) override { return 0; }
    bool GetRemoteSettingsBool(const std::string& key) override { return false; }
    std::string GetRemoteSettingsString(const std::string& key) override { return {}; }

private:
    // Lives and dies with the module, so a reference taken from the accessor must not outlast it.
    engine::Signal<bool> onRemoteConfigFetch_;
};

// The installation id, fetched from the SDK and looked at again at the settings' retry delay until it has come.
class FirebaseInstallationsImplementation final : public IFirebaseInstallations {
public:
    std::int32_t initializationPriority() const override { return 0; }
    void FetchInstanceId(std::function<void(const std::string&)> callback) override;
};

// Answers at once with empty text, the same answer the real module gives after a failure, so
// callers need one path for both.
class FirebaseInstallationsDummy final : public IFirebaseInstallations {
public:
    std::int32_t initializationPriority() const override { return 0; }
    void FetchInstanceId(std::function<void(const std::string&)> callback) override;
};

// Offers a real signal that can be connected to, but nothing in this class emits it. A subscriber
// gets an ordinary connection and hears no messages.
class FirebaseMessagingDummy final : public IFirebaseMessaging {
public:
    std::int32_t initializationPriority() const override { return 0; }
    engine::Signal<const std::string&>& onReceiveMessage() override { return onReceiveMessage_; }
    bool isInitialized() const override { return false; }
    bool isSubscribed() const override { return false; }

private:
    engine::Signal<const std::string&> onReceiveMessage_;
};

}  // namespace modules::firebase
