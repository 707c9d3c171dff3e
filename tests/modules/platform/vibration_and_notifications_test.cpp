#include <cstdlib>
#include <ctime>

#include "engine/base/clock.h"
#include "engine/storage/settings_store.h"
#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/platform/demo_notification_controller.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/engine_notification_manager.h"
#include "modules/platform/kv_vibration_manager.h"
#include "modules/platform/notification_manager.h"
#include "tests/modules/platform/platform_fixture.h"

namespace modules::platform {
namespace {

using desktop::standins::NativeLibraryStandIn;
using general::DateTime;

// The game's settings in memory, local time as UTC, and the device clock at a fixed morning.
class DeviceSettingsTest : public PlatformTest {
protected:
    DeviceSettingsTest() {
        setenv("TZ", "UTC", 1);
        // Changing TZ takes effect for the C library's local time only after tzset.
        tzset();
        general::CustomPlayerPrefs::UseStore(&settings);
        DeviceClock::Use(&clock);
    }
    // The store and the clock are members, destroyed after this body, so the static pointers to
    // them are cleared first.
    ~DeviceSettingsTest() override {
        DeviceClock::Use(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    engine::storage::SettingsStore settings;
    // 2026-12-28 08:00:00 UTC
    engine::VirtualClock clock{static_cast<double>(DateTime(2026, 12, 28, 8, 0, 0).ToUnixMilliseconds()) / 1000.0};
};

using VibrationTest = DeviceSettingsTest;

TEST_F(VibrationTest, APresetPlaysUnlessItsKindIsNoneOrThePlayerTurnedVibrationOff) {
    std::vector<NativeArgs> played;
    // Replaces the native method with one that records its arguments, so a preset that is held
    // back shows as a missing call.
    Device().Define(NativeLibraryStandIn::kVibrationClass, "KvVibrationManagerPlayVibration",
                    [&](const NativeArgs& args) {
                        played.push_back(args);
                        return NativeValue{};
                    });
    EXPECT_TRUE(KvVibrationManager::IsVibrationEnabled());
    KvVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    ASSERT_EQ(played.size(), 1u);
    // The duration goes out as a 64-bit integer and the amplitude as a 32-bit one.
    EXPECT_EQ(played[0], (NativeArgs{std::int64_t{35}, std::int32_t{200}, false}));

    KvVibrationManager::PlayVibration(VibrationType::None);
    KvVibrationManager::SetIsVibrationEnabled(false);
    KvVibrationManager::PlayVibration(VibrationType::Pop);
    // Still the one call from ImpactHeavy: None was dropped while vibration was on, Pop because it
    // was off.
    EXPECT_EQ(played.size(), 1u);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(settings.GetInt("Vibration", -1), 0);
}

TEST(VibrationSettingsTest, TheListGivesOnePresetPerKindAndAMissingKindPlaysNothing) {
    KvVibrationSettings settings;
    EXPECT_EQ(settings.GetAndroidVibrationPreset(VibrationType::Selection)->amplitude, 15);
    settings.vibrationSettingsList = {{VibrationType::Pop, 10, 1, true, false},
                                      {VibrationType::Pop, 20, 2, false, true}};
    settings.SetDefaultAndroidPresets();
    // For a kind listed twice the later entry wins, so Pop lasts 20 milliseconds, not 10, and is
    // disabled.
    EXPECT_EQ(settings.GetAndroidVibrationPreset(VibrationType::Pop)->milliseconds, 20);
    EXPECT_TRUE(settings.GetAndroidVibrationPreset(VibrationType::Pop)->disabled);
    EXPECT_FALSE(settings.GetAndroidVibrationPreset(VibrationType::Alert));
}

// The device's notification service, keeping what it was told.
struct RecordedNotifications final : ILocalNotificationCenter {
    std::vector<std::string> channels;
    std::vector<LocalNotification> sent;
    std::vector<std::int32_t> cancelled;
    int cancelAlls = 0;
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel.id); }
    std::int32_t Send(const LocalNotification& notification) override {
        sent.push_back(notification);
        // Ids run 1, 2, 3 and on across all sends, so a second scheduling pass gets new ids and
        // does not repeat those of the first.
        return static_cast<std::int32_t>(sent.size());
    }
    void Cancel(std::int32_t id) override { cancelled.push_back(id); }
    void CancelAll() override { ++cancelAlls; }
    std::optional<std::string> LastIntent() override { return std::nullopt; }
};

class NotificationManagerTest : public DeviceSettingsTest {
protected:
    // Members are constructed before this body runs, so center exists here, and it is in place
    // before a test starts the manager.
    NotificationManagerTest() { EngineNotificationManager::Use(center); }
    ~NotificationManagerTest() override { EngineNotificationManager::Use(nullptr); }

    void Start() {
        general::ioc::ServiceContainer container;
        bool completed = false;
        // The callback writes to a local by reference and is checked straight after, so the start
        // must complete within this call.
        manager.InitializeService(container, [&] { completed = true; }, {});
        EXPECT_TRUE(completed);
    }
    // Builds a registration from the local time a test reads most easily; count is the number of
    // daily occurrences, one by default.
    static general::abstraction::NotificationData At(std::string id, DateTime local, int count = 1) {
        const auto instant = general::abstraction::DateTime(std::chrono::milliseconds(local.ToUnixMilliseconds()));
        return {std::move(id), "Your chest is ready", instant, count, "", ""};
    }
    DateTime FirstTimeOf(const std::string& id) const {
        for (const auto& data : manager.registeredNotifications()) {
            if (data.notificationId == id) {
                return DateTime::FromUnixMilliseconds(
                    std::chrono::duration_cast<std::chrono::milliseconds>(data.fireDate.time_since_epoch()).count());
            }
        }
        // An unknown id gives a default time, which equals none of the times the tests expect, so
        // a missing registration fails the comparison.
        return DateTime();
    }

    std::shared_ptr<RecordedNotifications> center = std::make_shared<RecordedNotifications>();
    NotificationManager manager;
};

TEST_F(NotificationManagerTest, FireTimesMoveIntoTheAllowedHours) {
    Start();
    EXPECT_EQ(center->channels, std::vector<std::string>{"default_channel"});
    EXPECT_TRUE(manager.RegisterLocalNotification(At("morning", DateTime(2026, 12, 29, 7, 30, 0))));
    EXPECT_TRUE(manager.RegisterLocalNotification(At("night", DateTime(2026, 12, 29, 23, 15, 0))));
    EXPECT_TRUE(manager.RegisterLocalNotification(At("noon", DateTime(2026, 12, 29, 12, 0, 0))));
    // Too early in the day: the hour becomes 10 and the minutes stay, so 07:30 turns into 10:30.
    EXPECT_EQ(FirstTimeOf("morning"), DateTime(2026, 12, 29, 10, 30, 0));
    // Too late in the day: it goes to 10 o'clock on the next day, again with its minutes, so 23:15
    // on the 29th becomes 10:15 on the 30th.
    EXPECT_EQ(FirstTimeOf("night"), DateTime(2026, 12, 30, 10, 15, 0));
    EXPECT_EQ(FirstTimeOf("noon"), DateTime(2026, 12, 29, 12, 0, 0));
    // A corrected time moves on by whole hours past every time of its day that is closer than an hour: 10:45 past
    // 10:30, then 11:45 and 12:45 past 12:00.
    EXPECT_TRUE(manager.RegisterLocalNotification(At("early", DateTime(2026, 12, 29, 6, 45, 0))));
    EXPECT_EQ(FirstTimeOf("early"), DateTime(2026, 12, 29, 13, 45, 0));
}

TEST_F(NotificationManagerTest, AnIdOnceEachDailyOccurrenceAnHourFromTheOthersAndAllFreedWithTheId) {
    Start();
    EXPECT_TRUE(manager.RegisterLocalNotification(At("chest", DateTime(2026, 12, 28, 12, 0, 0))));
    // Refused for its id alone, as 15:00 is three hours from the chest; the first registration
    // keeps its time.
    EXPECT_FALSE(manager.RegisterLocalNotification(At("chest", DateTime(2026, 12, 28, 15, 0, 0))));
    EXPECT_EQ(FirstTimeOf("chest"), DateTime(2026, 12, 28, 12, 0, 0));
    // 12:30 lies within the allowed hours, so it is not moved: being half an hour from the chest,
    // it is refused.
    EXPECT_FALSE(manager.RegisterLocalNotification(At("fuel", DateTime(2026, 12, 28, 12, 30, 0))));
    // The day taken off gives 07:00 on 27 December, which is before the clock's 08:00 on the 28th
    // even with its hour moved to 10.
    EXPECT_FALSE(manager.RegisterLocalNotification(
        At("past", DateTime(2026, 12, 28, 7, 0, 0).AddTicks(-DateTime::kTicksPerDay))));
    EXPECT_FALSE(manager.RegisterLocalNotification(At("never", DateTime(2026, 12, 28, 12, 0, 0), 0)));
    // Seven days at 12:30: the first clashes with the chest, the other six are kept.
    EXPECT_TRUE(manager.RegisterLocalNotification(At("daily", DateTime(2026, 12, 28, 12, 30, 0), 7)));

    // Registering sends nothing by itself; hiding the application sends the chest and the six
    // daily occurrences, seven in all.
    Device().SetVisible(false);
    EXPECT_EQ(center->sent.size(), 7u);
    EXPECT_EQ(center->sent[0].title, "");  // the application's name, which the test content leaves empty
    // The daily one's 28 December fell to the chest, so its first notification is for the 29th.
    EXPECT_EQ(center->sent[1].fireTime, DateTime(2026, 12, 29, 12, 30, 0));
    // Each occurrence sent has its own platform id, kept under the one notification id.
    EXPECT_EQ(manager.registeredNotificationsIdentifiers().at("daily").size(), 6u);

    // Coming back cancels everything; leaving again schedules it all again.
    const int cancelAllsBefore = center->cancelAlls;
    Device().SetVisible(true);
    // The cancellation is checked after a scheduler frame has run following the return.
    SchedulerFrame();
    EXPECT_EQ(center->cancelAlls, cancelAllsBefore + 1);
    Device().SetVisible(false);
    EXPECT_EQ(center->sent.size(), 14u);

    // Two passes sent six daily occurrences each, so 12 platform ids are cancelled while the chest
    // stays registered.
    manager.UnregisterLocalNotification("daily");
    EXPECT_EQ(center->cancelled.size(), 12u);  // both passes' platform ids
    EXPECT_FALSE(manager.registeredNotificationsIdentifiers().contains("daily"));
    EXPECT_EQ(manager.registeredNotifications().size(), 1u);
    // Every day the daily one took is free again, not only its first.
    EXPECT_TRUE(manager.RegisterLocalNotification(At("fuel", DateTime(2026, 12, 31, 12, 30, 0))));
}

// The start clears what an earlier run left before it says it is done: the game plans its reminders as it hears that,
// and they stay planned (they were cleared with the earlier run's, so the first trip away sent none).
TEST_F(NotificationManagerTest, RemindersPlannedAsTheStartEndsStayPlanned) {
    general::ioc::ServiceContainer container;
    manager.InitializeService(
        container,
        [&] { EXPECT_TRUE(manager.RegisterLocalNotification(At("chest", DateTime(2026, 12, 28, 12, 0, 0)))); }, {});
    // The single clearing belongs to the start and came before the callback, or the registration
    // would be gone.
    EXPECT_EQ(center->cancelAlls, 1);
    EXPECT_EQ(manager.registeredNotifications().size(), 1u);
    Device().SetVisible(false);
    EXPECT_EQ(center->sent.size(), 1u);
}

TEST_F(NotificationManagerTest, TurnedOffTheModuleNeitherFilesItsChannelNorSchedulesButStillCancels) {
    // Written before the start, because the start reads it to decide whether to file the channel
    // and clear old notifications.
    general::CustomPlayerPrefs::SetBool(NotificationManager::AreNotificationsEnabledKey, false);
    Start();
    EXPECT_TRUE(center->channels.empty());
    EXPECT_EQ(center->cancelAlls, 0);
    // Being turned off does not refuse a registration; it only keeps it from being sent when the
    // application is hidden.
    EXPECT_TRUE(manager.RegisterLocalNotification(At("chest", DateTime(2026, 12, 28, 12, 0, 0))));
    Device().SetVisible(false);
    EXPECT_TRUE(center->sent.empty());
    // Hiding cancels what is scheduled even while notifications are off, which raises the count
    // from 0 to 1.
    EXPECT_EQ(center->cancelAlls, 1);

    manager.SetAreNotificationsEnabled(true);
    EXPECT_EQ(settings.GetInt(NotificationManager::AreNotificationsEnabledKey, -1), 1);
}

TEST_F(DeviceSettingsTest, TheDemoScreenRegistersOnTheModulesOwnManagerByItsRules) {
    // Noon is within the allowed hours, so the demo's times are used as they are: 12:01 for the
    // minute ones and 13:00 for the hour.
    clock.Advance(4 * 3600);  // noon
    // The shared instance, not a fixture's own manager, because that is the one the demo registers
    // on. It outlives the test, so the clearing at the end also leaves it empty for others.
    auto& manager = NotificationManager::Instance();
    DemoNotificationController demo;
    demo.SendMinuteNotification();
    demo.SendRepeatableMinuteNotification();  // a minute from now again: only its next six days are free
    demo.SendHourNotification();              // 59 minutes after the first: refused
    const auto registered = manager.registeredNotifications();
    // The list has one entry per registration, not per occurrence, so the six daily times count
    // once.
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].notificationId, "testId0");
    EXPECT_EQ(registered[1].notificationId, "testId2");
    EXPECT_EQ(manager.registeredNotificationsIdentifiers().size(), 2u);
    demo.ClearNotifications();
    EXPECT_TRUE(manager.registeredNotifications().empty());
}

}  // namespace
}  // namespace modules::platform
