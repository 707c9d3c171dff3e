/*
 * Splits analytics into small logger interfaces, one for each kind of call and way of addressing
 * back ends, and joins them again into larger contracts. The manager and the processor offer both
 * untyped calls and calls aimed at an ioc::Type, while a back end implements only the untyped
 * forms, as it is itself the target. The settings return a list of back ends in the form that the
 * processor's Initialize accepts. Purchase parameters and cross-promotion tracking are separate
 * contracts that the loggers do not refer to.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/contracts_advertising.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/ioc/object.h"

// The contracts of analytics: the manager, the processor, each back end, and the loggers they are made of.
namespace modules::general::abstraction {

// Parameters keep the order in which they were added: the back ends and the held lists show them in that order.
using EventParameters = std::vector<std::pair<std::string, std::string>>;
using ConversionValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using ConversionParameters = std::vector<std::pair<std::string, ConversionValue>>;

// Names no target, which is why a back end can implement the same interface as the manager and the
// processor in front of it.
class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters) = 0;
};
// Sends to the back ends of one type (or of several) only.
class ITypedEventLogger {
public:
    virtual ~ITypedEventLogger() = default;
    virtual void SendEvent(ioc::Type type, const std::string& eventName, const EventParameters& parameters) = 0;
};
// Takes its targets as a list, so one call can address two back ends without the caller repeating
// the event name and parameters.
class IMultipleTypedEventLogger {
public:
    virtual ~IMultipleTypedEventLogger() = default;
    virtual void SendEvent(const std::vector<ioc::Type>& types, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};
// Conversion parameters keep their type, unlike the text pairs of SendEvent: a count of 3 can
// travel as std::int64_t 3 instead of "3". A default-constructed value holds std::monostate, which
// is no value at all and differs from false, 0 or an empty string. Pass text as an explicit
// std::string, because under the older std::variant conversion rules a string literal selects
// bool.
class IConversionEventLogger {
public:
    virtual ~IConversionEventLogger() = default;
    virtual void SendConversionEvent(const std::string& eventName, const ConversionParameters& parameters) = 0;
};
class ITypedConversionEventLogger {
public:
    virtual ~ITypedConversionEventLogger() = default;
    virtual void SendConversionEvent(ioc::Type type, const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
};
// The JSON, the ad identifier and the revenue come in the same order and types as in the arguments
// of IEventAds::onImpressionDataReceive, so they can be passed on without conversion. The event
// name and the session id are not part of that signal and have to come from the sender. Revenue is
// a float, which holds about seven significant digits, so sums over many impressions belong in a
// wider type.
class IImpressionEventLogger {
public:
    virtual ~IImpressionEventLogger() = default;
    virtual void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                                     const std::string& adIdentifier, float revenue, const std::string& sessionId) = 0;
};
class ITypedImpressionEventLogger {
public:
    virtual ~ITypedImpressionEventLogger() = default;
    virtual void SendImpressionEvent(ioc::Type type, const std::string& eventName,
                                     const std::string& impressionJsonData, const std::string& adIdentifier,
                                     float revenue, const std::string& sessionId) = 0;
};
class IUserPropertySetter {
public:
    virtual ~IUserPropertySetter() = default;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};
class ITypedUserPropertySetter {
public:
    virtual ~ITypedUserPropertySetter() = default;
    virtual void SetUserProperty(ioc::Type type, const std::string& propertyName, const std::string& propertyValue) = 0;
};
class IMultipleTypedUserPropertySetter {
public:
    virtual ~IMultipleTypedUserPropertySetter() = default;
    virtual void SetUserProperty(const std::vector<ioc::Type>& types, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

// Joins all ten logger and property interfaces. The using lines are needed because the same name
// found in several bases is ambiguous in C++ even when the parameters differ, so a plain SendEvent
// call would not compile without them. Only events and user properties have a form for several
// types; a conversion or an impression goes to one type or is sent untyped. Virtual bases keep a
// single copy of each interface when an implementor reaches it by more than one path.
class IAnalyticsManager : public virtual IEventLogger,
                          public virtual ITypedEventLogger,
                          public virtual IMultipleTypedEventLogger,
                          public virtual IConversionEventLogger,
                          public virtual ITypedConversionEventLogger,
                          public virtual IImpressionEventLogger,
                          public virtual ITypedImpressionEventLogger,
                          public virtual IUserPropertySetter,
                          public virtual ITypedUserPropertySetter,
                          public virtual IMultipleTypedUserPropertySetter {
public:
    // One overload set per operation, whichever logger declared each form.
    using IConversionEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IImpressionEventLogger::SendImpressionEvent;
    using IMultipleTypedEventLogger::SendEvent;
    using IMultipleTypedUserPropertySetter::SetUserProperty;
    using ITypedConversionEventLogger::SendConversionEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedImpressionEventLogger::SendImpressionEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;

    static void Describe(engine::TypeBuilder<IAnalyticsManager>& type) {
        type.Name("Modules.General.Abstraction.IAnalyticsManager");
    }
};

// One analytics back end.
class IAnalyticsService : public virtual services_initialization::IInitializable,
                          public virtual IEventLogger,
                          public virtual IConversionEventLogger,
                          public virtual IImpressionEventLogger,
                          public virtual IUserPropertySetter {
public:
    virtual bool isAsyncWorkAvailable() const = 0;
    // The argument is a const reference, here and in SetInstallData, so a back end that needs it
    // after the call returns has to keep its own copy.
    virtual void SetDeviceId(const std::string& userId) = 0;
    virtual void SetInstallData(const InstallData& data) = 0;
};

// Has no setters, unlike IAdvertisingManagerSettings, so an implementor decides by itself which
// back ends the list holds.
class IAnalyticsManagerSettings {
public:
    virtual ~IAnalyticsManagerSettings() = default;
    virtual std::vector<std::shared_ptr<IAnalyticsService>> services() const = 0;

    static void Describe(engine::TypeBuilder<IAnalyticsManagerSettings>& type) {
        type.Name("Modules.General.Abstraction.IAnalyticsManagerSettings");
    }
};

// Differs from the manager in two ways: it leaves out the forms for several types, and it adds
// start-up and the lookup of back ends. A caller with several targets therefore makes one typed
// call for each.
class IAnalyticsProcessor : public virtual IInitializationResultNotifier,
                            public virtual IEventLogger,
                            public virtual ITypedEventLogger,
                            public virtual IConversionEventLogger,
                            public virtual ITypedConversionEventLogger,
                            public virtual IImpressionEventLogger,
                            public virtual ITypedImpressionEventLogger,
                            public virtual IUserPropertySetter,
                            public virtual ITypedUserPropertySetter {
public:
    using IConversionEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IImpressionEventLogger::SendImpressionEvent;
    using ITypedConversionEventLogger::SendConversionEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedImpressionEventLogger::SendImpressionEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;

    // Returns nothing, so the outcome arrives through onInitialized with its InitializationStatus.
    // Connect to that signal before this call, which also covers an implementor that finishes
    // inside it.
    virtual void Initialize(std::vector<std::shared_ptr<IAnalyticsService>> analyticsServices) = 0;
    // One of its back ends, by class.
    virtual std::shared_ptr<IAnalyticsService> GetService(ioc::Type type) = 0;
    virtual bool HasService(ioc::Type type) = 0;
    // Asks for the back end under T's own type and casts the answer, giving null when there is
    // none or when it is not a T. A class that overrides only the ioc::Type form hides this
    // template, so call it through the interface or add a using line there.
    template <class T>
    std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(GetService(ioc::TypeOf<T>()));
    }
    // Passes on the type without any cast. Code that goes on to use the back end can call
    // GetService<T>() and test the pointer, which also covers a failed cast.
    template <class T>
    bool HasService() {
        return HasService(ioc::TypeOf<T>());
    }

    static void Describe(engine::TypeBuilder<IAnalyticsProcessor>& type) {
        type.Name("Modules.General.Abstraction.IAnalyticsProcessor");
    }
};

// Parameters that a purchase's analytics events read when they are sent, in the order their names were first added.
using PurchaseParameters = std::vector<std::pair<std::string, std::function<std::string()>>>;
// Holds functions, not values: a parameter added at player level 3 and read at a purchase on level
// 7 gives 7. Whatever a function captures must therefore stay alive for as long as it can still be
// called.
class IPurchaseAnalyticsParameters {
public:
    virtual ~IPurchaseAnalyticsParameters() = default;
    virtual const PurchaseParameters& parameters() const = 0;
    // Setting a name again keeps its first place in the order: after a, b and a once more, the
    // list is still a, b, with the newer function under a.
    virtual void SetParameter(const std::string& parameterName,
                              std::function<std::string()> parameterRetrievalFunction) = 0;
};

// Every field is text, the two lookback periods included, and the contract states no unit for
// them. Code that calculates with a period has to parse it first.
class ICrossPromoAdData {
public:
    virtual ~ICrossPromoAdData() = default;
    virtual std::string appId() const = 0;
    virtual std::string appName() const = 0;
    virtual std::string storeId() const = 0;
    virtual std::string storeUrl() const = 0;
    virtual std::string deepLink() const = 0;
    virtual std::string videoPortraitUrl() const = 0;
    virtual std::string videoLandscapeUrl() const = 0;
    virtual std::string campaignName() const = 0;
    virtual std::string campainId() const = 0;
    virtual std::string clickLookbackPeriod() const = 0;
    virtual std::string viewthroughLookbackPeriod() const = 0;
    virtual std::string mediaSource() const = 0;
    virtual std::string portraitContentName() const = 0;
    virtual std::string promotionId() const = 0;
    virtual std::string promotionName() const = 0;
    virtual std::string landscapeContentName() const = 0;
    virtual std::string currentAppId() const = 0;
};

// The tracking calls borrow the ad data by const reference, so an implementor that finishes its
// work later must copy the fields it needs before returning.
class ICrossPromoTracker {
public:
    virtual ~ICrossPromoTracker() = default;
    virtual std::string campaignName() const = 0;
    virtual void Initialize() = 0;
    virtual void TrackImpression(const ICrossPromoAdData& data, const std::string& placement,
                                 const std::string& version) = 0;
    virtual void TrackClickAndOpenStore(const ICrossPromoAdData& data, const std::string& placement,
                                        const std::string& version) = 0;
    // isWatched is text, not a bool, so the caller chooses its wording. It shares its type with
    // eventName and status, so swapped arguments still compile.
    virtual void TrackAdShow(const std::string& eventName, const std::string& status, const ICrossPromoAdData& data,
                             const std::string& isWatched) = 0;
    // Carries no arguments; a listener that wants the campaign has to ask campaignName().
    virtual engine::Signal<>& onConversionDataReceived() = 0;
};

}  // namespace modules::general::abstraction
