#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/garage/garage_looks_data.h"
#include "game/types/local_notification_description_type.h"
#include "game/types/local_notification_type.h"
#include "game/types/shop_type.h"

namespace engine {
class Random;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The texts and timing of the reminders the game schedules with the system while it is closed: when in the day they
// may fire, which shop offers are worth one, and several wordings of each message to choose from.
class NotificationMessagesData {
public:
    struct LocalNotificationMessage {
        std::string title;
        std::string message;

        static void Describe(engine::TypeBuilder<LocalNotificationMessage>& type);
    };

    // One of the wordings for the kind and variant, drawn uniformly; empty when there is none. Throws
    // std::out_of_range when either map lacks the key.
    LocalNotificationMessage GetMessage(LocalNotificationType notificationType,
                                        LocalNotificationDescriptionType descriptionType, engine::Random& random) const;

    static void Describe(engine::TypeBuilder<NotificationMessagesData>& type);

    int winCountForShow = 0;
    int minNotificationHour = 10;
    int maxNotificationHour = 23;
    int dailyNotificationHours = 10;
    int dailyNotificationMinutes = 30;
    int countDailyNotifications = 0;
    std::vector<ShopType> shopTypesForNotifications;
    std::map<ShopType, LocalNotificationDescriptionType> shopDescriptionTypes;
    std::map<LocalNotificationType, std::map<LocalNotificationDescriptionType, std::vector<LocalNotificationMessage>>>
        messages;
};

// How the badges on buttons draw the eye: the pause between two bounces and the two halves of a bounce.
class GameNotificationsData {
public:
    static void Describe(engine::TypeBuilder<GameNotificationsData>& type);

    float secondsToBounce = 0;
    ScaleData scaleUpNotification;
    ScaleData scaleDownNotification;
};

}  // namespace game
