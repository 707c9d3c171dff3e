#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/framework/utilities/date_time.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::platform {

enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// A channel that the device files the game's notifications under, with how loudly they may show.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

// One notification for the device to show at its time.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    general::DateTime fireTime;  // local time
    std::string intentData;
    std::string channelId;
};

// The device's service of local notifications, which the application installs.
class ILocalNotificationCenter {
public:
    virtual ~ILocalNotificationCenter() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The id the device gives the scheduled notification.
    virtual std::int32_t Send(const LocalNotification& notification) = 0;
    virtual void Cancel(std::int32_t id) = 0;
    // Cancels every scheduled and shown notification of the application.
    virtual void CancelAll() = 0;
    // The intent data of the notification that opened the application, if one did.
    virtual std::optional<std::string> LastIntent() = 0;
};

// The notifications module's settings asset ("EngineNotificationSettings" in the content); defaults without it.
class EngineNotificationSettings {
public:
    static constexpr const char* ChannelId = "default_channel";
    static constexpr const char* ChannelName = "Application Notifications";
    static constexpr const char* ChannelDescription = "All application android notifications";

    bool defaultEnabledNotifications = true;
    std::string smallIconName = "app_icon_small";
    std::string largeIconName = "app_icon_large";
    bool showInForeground = true;
    bool autoSendRequest = true;

    static const EngineNotificationSettings& Instance();
    static void Describe(engine::TypeBuilder<EngineNotificationSettings>& type);
};

// The calls of the notifications module to the device's local notifications, on the one default channel. Without an
// installed service nothing is shown and a scheduled notification gets the id 0.
class EngineNotificationManager {
public:
    static void Use(std::shared_ptr<ILocalNotificationCenter> center);

    static void RegisterNotificationChannel();
    static void Initialize(const std::function<void()>& onComplete);
    // The device's id of the notification, as decimal text.
    static std::string ScheduleLocalNotification(const std::string& notificationId, const std::string& title,
                                                 const std::string& text, general::DateTime fireDate,
                                                 const std::string& intentData);
    // The id is read as a number, 0 when it is not one.
    static void ClearNotification(const std::string& identifier);
    static void ClearAllNotifications();
    static std::optional<std::string> GetLastNotificationIntent();
};

}  // namespace modules::platform
