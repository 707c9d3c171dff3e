/*
 * Declares the abstract services through which modules reach the device: popups, geo lookup,
 * notifications, tracking permission, consent texts and locales. Slow operations such as
 * initialisation of the geo and tracking services report through callbacks, and changes of texts
 * or locale are announced through signals. Most of the interfaces also carry a static Describe
 * that registers their name with the type builder.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/startup/initializable_service.h"

namespace modules::general {
// Declared in modules::general, outside the abstraction namespace. Moving it inside would declare
// a different class with the same name. IGeoService only takes a reference, so the definition is
// not needed.
class IStatisticsManager;
}

// The contracts of the platform services: native popups, geo lookup, notifications, tracking consent, privacy and
// localisation.
namespace modules::general::abstraction {

// A forward declaration is required here: the header that defines this class includes the present
// one, so including it back would be circular.
class PopupContentTexts;

class ISystemPopupService {
public:
    virtual ~ISystemPopupService() = default;
    // This popup has no button and takes no callback, so the caller has to take it down with
    // HidePopupWithoutButtons when its work ends, on failure paths too.
    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) = 0;
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                           std::function<void()> callback) = 0;
    // The two titles share one type and so do the two callbacks, so swapping the first and the
    // second compiles without a warning and exchanges what the buttons do.
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                         std::function<void()> firstButtonCallback,
                                         std::function<void()> secondButtonCallback, bool isVerticalLayout) = 0;

    static void Describe(engine::TypeBuilder<ISystemPopupService>& type) {
        type.Name("Modules.General.Abstraction.ISystemPopupService");
    }
};

class IGeoService {
public:
    virtual ~IGeoService() = default;
    // The outcome arrives through onComplete, not as a return value, so code that depends on it
    // belongs in the callback.
    virtual void Initialize(IStatisticsManager& statisticsManager, std::function<void(bool)> onComplete) = 0;

    static void Describe(engine::TypeBuilder<IGeoService>& type) {
        type.Name("Modules.General.Abstraction.IGeoService");
    }
};

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    virtual bool areNotificationsEnabled() const = 0;
    virtual void SetAreNotificationsEnabled(bool value) = 0;
    // A copy of the map, so changes made to it do not reach the manager; register and unregister
    // through the methods below.
    virtual std::map<std::string, std::vector<std::string>> registeredNotificationsIdentifiers() const = 0;
    virtual void Initialize() = 0;
    virtual bool RegisterLocalNotification(const NotificationData& notificationData) = 0;
    virtual void UnregisterLocalNotification(const std::string& notificationId) = 0;
    virtual void ClearAllNotifications() = 0;

    static void Describe(engine::TypeBuilder<INotificationManager>& type) {
        type.Name("Modules.General.Abstraction.INotificationManager");
    }
};

class IAtTrackingManager {
public:
    virtual ~IAtTrackingManager() = default;
    virtual UserAuthorizationStatus authorizationStatus() const = 0;
    // The callback carries no status. A caller that needs the player's decision reads
    // authorizationStatus once it has been called.
    virtual void Initialize(std::function<void()> onCompleteCallback) = 0;

    static void Describe(engine::TypeBuilder<IAtTrackingManager>& type) {
        type.Name("Modules.General.Abstraction.IAtTrackingManager");
    }
};

// The consent module; it is found, not called, by the others.
class IPrivacyManager {
public:
    virtual ~IPrivacyManager() = default;

    static void Describe(engine::TypeBuilder<IPrivacyManager>& type) {
        type.Name("Modules.General.Abstraction.IPrivacyManager");
    }
};

class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;
    virtual engine::Signal<>& onSystemPopupsContentTextsChanged() = 0;
    // Implementations must return objects they store, because PrivacyPopupContentTexts::OfType
    // takes the address of both results and hands it to its caller.
    virtual const PopupContentTexts& firstSystemPopupContentTexts() const = 0;
    virtual const PopupContentTexts& secondSystemPopupContentTexts() const = 0;
    // None for SystemPopupType::None.
    virtual const PopupContentTexts* OfType(SystemPopupType systemPopupType) const = 0;

    static void Describe(engine::TypeBuilder<IPrivacyPopupContentTexts>& type) {
        type.Name("Modules.General.Abstraction.IPrivacyPopupContentTexts");
    }
};

// Unlike the interfaces above it has no Describe, so this header gives it no name in the type
// builder.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual engine::Signal<const std::string&>& onLocaleChanged() = 0;
    virtual std::string currentLocale() const = 0;
    virtual std::string deviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() = 0;
    virtual std::string GetLocalizedText(const std::string& key) = 0;
};

// Virtual inheritance keeps a single IInitializableService base in a class that also inherits that
// interface virtually by another route. Without it, conversions to the base would be ambiguous.
class IHuaweiServices : public virtual initialization_queue::IInitializableService {
public:
    virtual std::string GetAdvertisingIdentifier() = 0;
};

}  // namespace modules::general::abstraction
