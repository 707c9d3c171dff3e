#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/utilities/date_time.h"
#include "modules/platform/module_service.h"

namespace modules::platform {

// Local notifications that the game registers with an id, a text, a first time and a number of daily repeats. They
// are kept in memory and handed to the device only when the game goes to the background, moved into the allowed
// hours (10 to 22 o'clock) and at least an hour apart; coming back cancels them all again. At start it files the
// game's channel and clears what is pending, unless the player turned notifications off.
class NotificationManager final : public general::abstraction::INotificationManager,
                                  public general::initialization_queue::IInitializableService {
public:
    static constexpr int MinNotificationHour = 10;
    static constexpr int MaxNotificationHour = 22;
    static constexpr int HoursInDay = 24;
    static constexpr const char* AreNotificationsEnabledKey = "are_notifications_enabled";
    static constexpr float minHoursBetweenNotifications = 1;

    NotificationManager() = default;
    // The manager of the module's demo screen; the start-up queue makes and registers its own.
    static NotificationManager& Instance();

    bool areNotificationsEnabled() const override;
    void SetAreNotificationsEnabled(bool value) override;
    std::map<std::string, std::vector<std::string>> registeredNotificationsIdentifiers() const override;
    void Initialize() override;
    bool RegisterLocalNotification(const general::abstraction::NotificationData& notificationData) override;
    void UnregisterLocalNotification(const std::string& notificationId) override;
    void ClearAllNotifications() override;

    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                           InitializationErrorCallback onError) override;

    // The registered notifications, in registration order, with their corrected first times.
    std::vector<general::abstraction::NotificationData> registeredNotifications() const;

    static void Describe(engine::TypeBuilder<NotificationManager>& type);

private:
    void OnApplicationEnteredBackground(bool enteredBackground);
    general::DateTime VerifyDate(general::DateTime date) const;
    general::DateTime FindEmptyDateTime(general::DateTime time) const;
    bool CanRegisterNotificationForDate(general::DateTime time, const std::string& id) const;

    mutable std::recursive_mutex lock_;
    bool areNotificationsEnabled_ = true;
    std::vector<general::abstraction::NotificationData> registeredNotifications_;
    std::map<std::string, std::vector<std::string>> registeredNotificationsIdentifiers_;
    // A fire time taken by a registered notification, kept with its id so that unregistering frees every day of it.
    struct TakenDate {
        general::DateTime time;
        std::string notificationId;
    };
    std::vector<TakenDate> notificationDates_;
    std::function<void()> onCompleteCallback_;
    engine::Connection background_;
};

}  // namespace modules::platform
