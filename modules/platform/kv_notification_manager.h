#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "modules/framework/utilities/date_time.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The older local-notification module: it hands notifications to the native library's notification class rather
// than the platform's notification service that the current module uses. Nothing in the game calls it.
namespace modules::platform::legacy {

// The images and text colours of the notifications. An image is given by its content address; an empty one is unset.
struct KvNotificationSettings {
    std::string notificationIconTexture;
    std::string viewIconTexture;
    std::string viewBackgroundTexture;
    engine::Color titleColor{0, 0, 0, 1};
    engine::Color descriptionColor{0, 0, 0, 1};

    static void Describe(engine::TypeBuilder<KvNotificationSettings>& type);
};

// One notification of this module (not the record of the current one).
struct NotificationData {
    std::optional<std::string> Key;
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<general::DateTime> FireDate;
    std::int32_t DaysRepeat = 0;
    std::optional<std::string> CustomViewFactoryClassName;
};

class NotificationDataBuilder {
public:
    NotificationDataBuilder() { data_.DaysRepeat = 1; }

    NotificationDataBuilder& SetKey(std::string key);
    NotificationDataBuilder& SetId(std::string id);
    NotificationDataBuilder& SetTitle(std::string title);
    NotificationDataBuilder& SetDescription(std::string description);
    NotificationDataBuilder& SetFireDate(general::DateTime fireDate);
    NotificationDataBuilder& SetDaysRepeat(std::int32_t daysRepeat);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::string className);
    // A copy of the record; ArgumentNullError naming "Key", "Id" or "Title" for the first of them missing.
    NotificationData Build() const;

private:
    NotificationData data_;
};

class KvNotificationManager {
public:
    static constexpr const char* MethodInit = "KvNotificationInit";
    static constexpr const char* MethodScheduleLocalNotification = "KvNotificationScheduleLocalNotification";
    static constexpr const char* MethodCancelAllLocalNotificationWithKey =
        "KvNotificationCancelAllLocalNotificationWithKey";

    // Takes the image names and the colours (as ARGB ints) from the settings, then wakes the native class.
    static void Init();
    static void ScheduleLocalNotification(const std::string& notificationKey, const std::string& notificationId,
                                          const std::string& title, const std::string& description,
                                          general::DateTime fireDate, std::int32_t daysRepeat);
    static void ScheduleLocalNotification(const NotificationData& data);
    static void CancelAllLocalNotification(const std::string& notificationKey);

    // A colour as sent: its bytes packed with alpha in bits 24–31, red 16–23, green 8–15 and blue 0–7.
    static std::int32_t ToArgb(engine::Color color);
    // How the fire date is sent: the general date and time pattern, "MM/dd/yyyy HH:mm:ss".
    static std::string FormatFireDate(general::DateTime fireDate);
};

}  // namespace modules::platform::legacy
