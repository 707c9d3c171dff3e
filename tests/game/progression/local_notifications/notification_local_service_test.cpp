// The reminders' planner: the allowed hours, which kinds are planned and cancelled in which order, and notifications
// turned off by choosing no kind.
#include "game/progression/local_notifications/notification_local_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/internet/internet_service.h"
#include "game/data/data.h"
#include "game/data/missions/missions_data.h"
#include "game/data/other/notifications_data.h"
#include "game/data/other/other_data_types.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/economy/fuel/fuel_systems.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/progression/local_notifications/local_notification_systems.h"
#include "tests/game/progression/local_notifications/recording_scheduler.h"
#include "tests/game/support/chest_services.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using modules::general::DateTime;

class NotificationLocalServiceTest : public testsupport::ChestServicesTest {
protected:
    NotificationLocalServiceTest() { time_.timestamp = 1773154800; }  // 10 March 2026, 15:00 UTC

    // Before the services, which read their tuning as they are made.
    struct Tuning {
        Tuning() {
            RegisterOtherDataTypes(engine::Types());
            RegisterMissionsDataTypes(engine::Types());
        }
    } tuning_;
    InternetService internet_{contexts_, time_};
    ShopService shop_{contexts_, prefs_, internet_};
    BankService bank_{contexts_, shop_, prefs_, rank_, analytics_};
    FuelService fuel_{contexts_, prefs_, time_, analytics_};
    std::vector<std::string> log_;
    NotificationLocalService service_{contexts_, prefs_, NotificationLocalSources{chests_, bank_, fuel_, time_},
                                      std::make_unique<testsupport::RecordingScheduler>(log_)};
};

TEST_F(NotificationLocalServiceTest, AFireTimeIsMovedIntoTheAllowedHours) {
    const NotificationMessagesData& messages = *Data::NotificationsData();
    ASSERT_EQ(messages.minNotificationHour, 10);
    ASSERT_EQ(messages.maxNotificationHour, 22);
    struct Case {
        int hour, minute, dayAfter, hourAfter;
    };
    for (const Case& c :
         std::vector<Case>{{7, 15, 10, 10}, {15, 40, 10, 15}, {22, 59, 10, 22}, {0, 30, 10, 10}, {23, 5, 11, 10}}) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const DateTime moved = service_.VerifyDate(DateTime(2026, 3, 10, c.hour, c.minute));
        EXPECT_EQ(moved.day(), c.dayAfter);
        EXPECT_EQ(moved.hour(), c.hourAfter);
        EXPECT_EQ(moved.minute(), c.minute);
    }
}

// With chests and fuel allowed, their planners run first (neither has anything to remind of, so each cancels), then
// the other kinds are taken back in their own order: the daily missions' too, which its own cancel would keep while
// missions cool down.
TEST_F(NotificationLocalServiceTest, TheAllowedKindsArePlannedThenTheOthersCancelledInOrder) {
    service_.SetAllowedNotificationTypes({LocalNotificationType::Chest, LocalNotificationType::Fuel});
    log_.clear();
    service_.UpdateNotifications();
    std::vector<std::string> expected{"cancel notifications.freechest.key", "cancel notfications.fuel.key",
                                      "cancel notification.daily.key"};
    for (const ShopType type : Data::NotificationsData()->shopTypesForNotifications) {
        expected.push_back("cancel notifications.shop.key." + std::string(ToString(type)));
    }
    expected.push_back("cancel notifications.dailymissions.timerIsOver.key");
    EXPECT_EQ(log_, expected);
}

// A change in the game re-plans its kind only while the player allows that kind.
TEST_F(NotificationLocalServiceTest, AKindSwitchedOffIsNotPlannedByTheGamesChanges) {
    service_.SetAllowedNotificationTypes({LocalNotificationType::Fuel});
    log_.clear();
    service_.UpdateNotification(LocalNotificationType::Chest);
    EXPECT_TRUE(log_.empty());
    service_.UpdateNotification(LocalNotificationType::Fuel);
    EXPECT_EQ(log_, std::vector<std::string>{"cancel notfications.fuel.key"}) << "a new player's tank is full";
}

TEST_F(NotificationLocalServiceTest, ChoosingNoKindTakesBackWhatWasPlannedAndTurnsRemindersOff) {
    EXPECT_EQ(service_.AllowedNotificationTypes(), NotificationLocalService::AllTypes()) << "all, for a new player";
    service_.SetAllCheckMarksInSettings(true);
    EXPECT_TRUE(service_.IsEnabled());
    EXPECT_TRUE(contexts_.meta->notification().isSelected);
    EXPECT_NE(std::ranges::find(log_, "schedule notification.daily.key"), log_.end());

    log_.clear();
    service_.SetAllCheckMarksInSettings(false);
    EXPECT_FALSE(service_.IsEnabled());
    EXPECT_FALSE(contexts_.meta->notification().isSelected);
    EXPECT_EQ(prefs_.GetString(NotificationLocalService::AllowedNotificationTypesKey, ""), "[]");
    EXPECT_NE(std::ranges::find(log_, "cancel notification.daily.key"), log_.end())
        << "what was planned is taken back before reminders go off";
    EXPECT_EQ(std::ranges::count_if(log_, [](const std::string& line) { return line.starts_with("schedule"); }), 0);

    log_.clear();
    service_.UpdateNotifications();
    EXPECT_TRUE(log_.empty()) << "with notifications off nothing is queued";
}

// A stored choice that cannot be read is a new player's, and stays stored until the player chooses again.
TEST_F(NotificationLocalServiceTest, ADamagedChoiceReadsAsEveryKind) {
    prefs_.SetString(NotificationLocalService::AllowedNotificationTypesKey, "[1,");
    const testsupport::ExpectedError unreadable{"allowed_notifications_types cannot be read"};
    EXPECT_EQ(service_.AllowedNotificationTypes(), NotificationLocalService::AllTypes());
    EXPECT_EQ(prefs_.GetString(NotificationLocalService::AllowedNotificationTypesKey, ""), "[1,");
}

// The fuel's last system moves the full-tank reminder with each change of the tank's whole units: nothing to remind of
// while it is full, a reminder once fuel is taken, taken back when the tank is filled again.
TEST_F(NotificationLocalServiceTest, TheFullTankReminderFollowsTheFuel) {
    service_.SetAllCheckMarksInSettings(true);
    FuelSystems systems(contexts_, fuel_, MakeFuelFillNotificationSystem(contexts_, service_));
    systems.ActivateReactiveSystems();
    systems.Initialize();
    log_.clear();
    systems.Execute();
    const std::string key = "notfications.fuel.key";
    EXPECT_EQ(log_, std::vector<std::string>{"cancel " + key}) << "a new player's tank is full";

    MetaEntity& whole = *contexts_.meta->fuelWholeEntity();
    fuel_.ConsumeFuelValidated(3, time_.Timestamp());
    whole.ReplaceInteger(whole.integer().value - 3);
    log_.clear();
    systems.Execute();
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back(), "schedule " + key);

    fuel_.IncreaseFuel(3);
    fuel_.SetupFuelWholeEntity(whole);
    log_.clear();
    systems.Execute();
    EXPECT_EQ(log_, std::vector<std::string>{"cancel " + key});

    log_.clear();
    systems.Execute();
    EXPECT_TRUE(log_.empty()) << "planned once for each change";
}

}  // namespace
}  // namespace game
