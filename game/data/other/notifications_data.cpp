/*
 * Picks the wording of a reminder and serves two cached assets: the reminder texts with their
 * timing, and the bounce of the badges. GetMessage goes from kind to variant to a list of wordings
 * and draws one with the caller's random source. The rule checks the hour window and the shops'
 * variants, not whether texts exist for them.
 */
#include "game/data/other/notifications_data.h"

#include <stdexcept>

#include "engine/base/random.h"
#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot notificationMessagesData;
Data::CacheSlot gameNotificationsData;

}  // namespace

const NotificationMessagesData* Data::NotificationsData() {
    return Cached<NotificationMessagesData>(&Data::notifications, notificationMessagesData);
}

const GameNotificationsData* Data::GameNotificationsData() {
    // The game:: prefix picks the type, because inside Data the same name means this method.
    return Cached<game::GameNotificationsData>(&Data::gameNotifications, gameNotificationsData);
}

// Returns by value, so the caller's message does not depend on the data's lifetime. The two
// lookups throw with different texts, which tell a missing kind from a kind that lacks the
// variant.
NotificationMessagesData::LocalNotificationMessage NotificationMessagesData::GetMessage(
    LocalNotificationType notificationType, LocalNotificationDescriptionType descriptionType,
    engine::Random& random) const {
    const auto kind = messages.find(notificationType);
    if (kind == messages.end()) {
        throw std::out_of_range("NotificationMessagesData: messages: no entry for " +
                                std::string(ToString(notificationType)));
    }
    const auto variant = kind->second.find(descriptionType);
    if (variant == kind->second.end()) {
        throw std::out_of_range("NotificationMessagesData: messages: " + std::string(ToString(notificationType)) +
                                " has no " + std::string(ToString(descriptionType)));
    }
    const auto& wordings = variant->second;
    // A variant that is present but has no wordings gives an empty title and message instead of
    // throwing. The check also keeps the draw below from being asked for an index into an empty
    // list.
    if (wordings.empty()) return {};
    return wordings[static_cast<std::size_t>(random.Below(wordings.size()))];
}

void NotificationMessagesData::LocalNotificationMessage::Describe(engine::TypeBuilder<LocalNotificationMessage>& type) {
    type.Name("NotificationMessagesData.LocalNotificationMessage")
        .Constructor<>()
        .Field("title", &LocalNotificationMessage::title)
        .Field("message", &LocalNotificationMessage::message);
}

void NotificationMessagesData::Describe(engine::TypeBuilder<NotificationMessagesData>& type) {
    type.Name("NotificationMessagesData")
        .Constructor<>()
        .Field("winCountForShow", &NotificationMessagesData::winCountForShow)
        .Field("minNotificationHour", &NotificationMessagesData::minNotificationHour)
        .Field("maxNotificationHour", &NotificationMessagesData::maxNotificationHour)
        .Field("dailyNotificationHours", &NotificationMessagesData::dailyNotificationHours)
        .Field("dailyNotificationMinutes", &NotificationMessagesData::dailyNotificationMinutes)
        .Field("countDailyNotifications", &NotificationMessagesData::countDailyNotifications)
        .Field("shopTypesForNotifications", &NotificationMessagesData::shopTypesForNotifications)
        .Field("shopDescriptionTypes", &NotificationMessagesData::shopDescriptionTypes)
        .Field("messages", &NotificationMessagesData::messages);
    type.Rule([](const NotificationMessagesData& data, engine::RuleSink& sink) {
        // With the first hour at least 0, the last at most 23 and the first not after the last,
        // both lie in 0 to 23. The defaults 10 and 23 pass, and so does an equal pair such as 12
        // and 12; 22 and 6 fail, so a window cannot cross midnight.
        if (data.minNotificationHour < 0 || data.maxNotificationHour > 23 ||
            data.minNotificationHour > data.maxNotificationHour) {
            sink.Fail("minNotificationHour", "the hours must lie within one day, the first before the last");
        }
        // Only the listed shops need a variant; an entry for a shop that is not listed goes
        // unreported.
        for (const ShopType shop : data.shopTypesForNotifications) {
            if (!data.shopDescriptionTypes.contains(shop)) {
                sink.Fail("shopDescriptionTypes", "no message variant for the shop " + std::string(ToString(shop)));
            }
        }
    });
}

void GameNotificationsData::Describe(engine::TypeBuilder<GameNotificationsData>& type) {
    type.Name("GameNotificationsData")
        .Constructor<>()
        .Field("secondsToBounce", &GameNotificationsData::secondsToBounce)
        .Field("scaleUpNotification", &GameNotificationsData::scaleUpNotification)
        .Field("scaleDownNotification", &GameNotificationsData::scaleDownNotification);
}

}  // namespace game
