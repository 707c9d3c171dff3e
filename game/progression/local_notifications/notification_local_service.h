#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/core/service.h"
#include "game/economy/shop/reminder_updates.h"
#include "game/types/local_notification_description_type.h"
#include "game/types/local_notification_type.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::general::abstraction {
class INotificationManager;
}

namespace game {

class BankService;
class ChestsService;
class FuelService;
class ITimeService;
class PrefsService;
class NotificationLocalService;

// One reminder's change, carried to the planner's worker thread and carried out there.
class INotificationLocalTask {
public:
    virtual ~INotificationLocalTask() = default;
    virtual void Execute() = 0;
};

// Hands a reminder, with its key, texts, local fire time and the days it repeats on, to the game's notifications,
// which show it while the game is away.
class NotificationLocalTaskSchedule final : public INotificationLocalTask {
public:
    NotificationLocalTaskSchedule(std::shared_ptr<modules::general::abstraction::INotificationManager> notifications,
                                  std::string key, std::string id, std::string title, std::string alertBody,
                                  modules::general::DateTime fireDate, int repeatCount);
    void Execute() override;

    const std::string key;
    const std::string id;
    const std::string title;
    const std::string alertBody;
    const modules::general::DateTime fireDate;
    const int repeatCount;

private:
    std::shared_ptr<modules::general::abstraction::INotificationManager> notifications_;
};

// Takes a reminder back from the game's notifications.
class NotificationLocalTaskCancel final : public INotificationLocalTask {
public:
    NotificationLocalTaskCancel(std::shared_ptr<modules::general::abstraction::INotificationManager> notifications,
                                std::string key);
    void Execute() override;

    const std::string key;

private:
    std::shared_ptr<modules::general::abstraction::INotificationManager> notifications_;
};

class INotificationLocalScheduler {
public:
    virtual ~INotificationLocalScheduler() = default;
    virtual void Enqueue(std::unique_ptr<INotificationLocalTask> task) = 0;
    virtual void Dispose() = 0;
};

// The planner's own thread: tasks run one at a time in the order they came. Disposing finishes the task under way,
// drops those still waiting and joins the thread; a task queued afterwards is dropped.
class NotificationLocalSchedulerWorkerThread final : public INotificationLocalScheduler {
public:
    NotificationLocalSchedulerWorkerThread();
    ~NotificationLocalSchedulerWorkerThread() override;

    void Enqueue(std::unique_ptr<INotificationLocalTask> task) override;
    void Dispose() override;

private:
    void WorkLoop();

    std::mutex lock_;
    std::condition_variable event_;
    bool isEventSet_ = false;
    std::deque<std::unique_ptr<INotificationLocalTask>> queue_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// Runs each task at once on the caller's thread.
class NotificationLocalSchedulerMainThread final : public INotificationLocalScheduler {
public:
    void Enqueue(std::unique_ptr<INotificationLocalTask> task) override { task->Execute(); }
    void Dispose() override {}
};

// Works out one kind of reminder: when it should fire, or that it should go.
class NotificationLocal {
public:
    explicit NotificationLocal(NotificationLocalService& service) : service_(service) {}
    virtual ~NotificationLocal() = default;
    virtual void Update() = 0;
    virtual void Cancel() = 0;
    // Takes back whatever the kind has planned, as when the player switches it off; only a kind whose own cancel waits
    // on the game (the daily missions') needs more than that cancel.
    virtual void Withdraw() { Cancel(); }

protected:
    NotificationLocalService& service_;
};

// What the planner reads of the game: the device's clock, the chests, the shop's free items, the missions and fuel.
struct NotificationLocalSources {
    ChestsService& chests;
    BankService& bank;
    FuelService& fuel;
    ITimeService& time;
};

// Plans the reminders the device shows while the game is away: the daily one, a chest ready to open, a free shop item
// back, daily missions off their cooldown and a full tank. Each gets a fire time moved into the allowed hours and one
// of its messages, and goes to the planner's worker thread as a task, which hands it to the game's notifications. The
// player picks the kinds; with none picked, notifications are off and nothing is planned or cancelled.
class NotificationLocalService final : public Service, public ReminderUpdates {
public:
    static constexpr const char* IsEnabledKey = "is_notifications_enabled";
    static constexpr const char* AllowedNotificationTypesKey = "allowed_notifications_types";
    static constexpr const char* AllowNotificationsPopupShowedKey = "allow_notifications_popup_showed";
    static constexpr int HoursInDay = 24;

    NotificationLocalService(Contexts& contexts, PrefsService& prefs, NotificationLocalSources sources,
                             std::unique_ptr<INotificationLocalScheduler> scheduler =
                                 std::make_unique<NotificationLocalSchedulerWorkerThread>());
    ~NotificationLocalService() override;

    bool IsEnabled() const;
    void SetIsEnabled(bool value);
    void Register();

    // Every kind, in their order, until the player chooses.
    const std::vector<LocalNotificationType>& AllowedNotificationTypes();
    void SetAllowedNotificationTypes(std::vector<LocalNotificationType> types);
    void SetAllCheckMarksInSettings(bool isChecked);

    // Plans the allowed kinds, then takes the others back.
    void UpdateNotifications();
    void UpdateNotification(LocalNotificationType type) override;
    void CancelNotificationByType(LocalNotificationType type);

    void Schedule(LocalNotificationType notificationType, LocalNotificationDescriptionType descriptionType,
                  const std::string& key, modules::general::DateTime fireDate, int repeatTime);
    void Schedule(const std::string& key, const std::string& id, const std::string& title, const std::string& alertBody,
                  modules::general::DateTime fireDate, int repeatTime);
    void Cancel(const std::string& key);
    // The time moved into the allowed hours of the day: before them to their start, after them to the next day's.
    modules::general::DateTime VerifyDate(modules::general::DateTime nextNotificationTime) const;
    // The device's local time now.
    modules::general::DateTime LocalNow() const;

    void CreateNotificationSettingsPopup();
    void CreateAllowNotificationsPopup();

    static std::optional<std::string> GetLocalNotificationFirebaseKey(LocalNotificationType type);
    static const std::vector<LocalNotificationType>& AllTypes();

    void OnDestroy();

private:
    std::vector<LocalNotificationType> ReadAllowedTypes() const;
    // The player's choice holds over the game's: a kind switched off is taken back whole and never planned.
    bool IsAllowed(LocalNotificationType type);

    PrefsService& prefs_;
    std::unique_ptr<INotificationLocalScheduler> scheduler_;
    std::map<LocalNotificationType, std::unique_ptr<NotificationLocal>> planners_;
    std::optional<std::vector<LocalNotificationType>> allowedTypes_;
    ITimeService& time_;
    bool isRegistered_ = false;
};

}  // namespace game
