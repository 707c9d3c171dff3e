/*
 * Turns the state of the game into reminders under fixed keys. A request for a kind goes to that
 * kind's planner, which works out a local fire time and calls back into the service; the service
 * checks the saved on/off flag, moves the time into the allowed hours, picks a text and queues a
 * task. The scheduler's thread runs the tasks in order, and only there is the notification manager
 * called. Planning and cancelling both do nothing while the flag is off, so reminders have to be
 * taken back before it is cleared.
 */
#include "game/progression/local_notifications/notification_local_service.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "game/chance/game_random.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_value.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/missions/missions_data.h"
#include "game/data/other/notifications_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/shop.h"
#include "game/progression/chests/chests_service.h"
#include "game/types/popup_type.h"
#include "game/types/shop_type.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/ioc/services.h"

namespace game {

using modules::general::DateTime;
namespace abstraction = modules::general::abstraction;

namespace {

constexpr std::int64_t kTicksPerHour = 3600 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;

// Falls back to a default-built table when no notifications data is loaded, so the planners need
// no null check of their own. The reference is fetched anew for each use rather than kept.
const NotificationMessagesData& Messages() {
    static const NotificationMessagesData defaults;
    const NotificationMessagesData* data = Data::NotificationsData();
    return data ? *data : defaults;
}

DateTime After(const DateTime& now, float seconds) { return now.AddSeconds(static_cast<double>(seconds)); }

class NotificationLocalDaily final : public NotificationLocal {
public:
    // The key is what ties a planned reminder to its replacement or cancel, also across runs of
    // the game. Changing the text would leave a reminder planned under the old key out of reach.
    static constexpr const char* Key = "notification.daily.key";
    using NotificationLocal::NotificationLocal;

    // Tomorrow at the tuned time of day, repeated on the days after.
    void Update() override {
        const DateTime now = service_.LocalNow();
        // Cutting off the ticks past the last whole day gives today's midnight, still marked as
        // local. With a tuned time of 12:30, an update at 15:20 and one at 09:00 both plan
        // tomorrow 12:30; as the key is the same, the one at 09:00 also replaces a reminder still
        // due today.
        const DateTime midnight(now.ticks() - now.ticks() % DateTime::kTicksPerDay, now.kind());
        const NotificationMessagesData& messages = Messages();
        const DateTime fire =
            midnight.AddTicks(DateTime::kTicksPerDay + messages.dailyNotificationHours * kTicksPerHour +
                              messages.dailyNotificationMinutes * kTicksPerMinute);
        service_.Schedule(LocalNotificationType::Daily, LocalNotificationDescriptionType::Daily, Key, fire,
                          messages.countDailyNotifications);
    }
    void Cancel() override { service_.Cancel(Key); }
};

// The first chest whose countdown runs, not necessarily the one that opens first.
class NotificationLocalChest final : public NotificationLocal {
public:
    static constexpr const char* Key = "notifications.freechest.key";
    NotificationLocalChest(NotificationLocalService& service, ChestsService& chests)
        : NotificationLocal(service), chests_(chests) {}

    void Update() override {
        const ChestEntity* chest = chests_.GetChestWithTimeRemaining();
        // With no countdown running there is nothing to wait for, so a reminder planned earlier is
        // taken back instead of being left to fire.
        if (!chest) return Cancel();
        service_.Schedule(LocalNotificationType::Chest, LocalNotificationDescriptionType::ChestOpen, Key,
                          After(service_.LocalNow(), chest->timeRemaining().value), 1);
    }
    void Cancel() override { service_.Cancel(Key); }

private:
    ChestsService& chests_;
};

// One reminder per kind of shop cell that comes back for free or for a video.
class NotificationLocalShop final : public NotificationLocal {
public:
    static constexpr const char* KeyPrefix = "notifications.shop.key.";
    NotificationLocalShop(NotificationLocalService& service, BankService& bank)
        : NotificationLocal(service), bank_(bank) {}

    // The key is made from the shop section, not the item, so items of one section share a single
    // reminder.
    static std::string KeyOf(ShopType type) { return KeyPrefix + std::string(ToString(type)); }

    // The shop section of a free or video cell.
    static ShopType ShopTypeOf(const ShopEntity& item) {
        // The order of the tests decides: a free chest first, then gems for a video, and whatever
        // is left counts as coins. It therefore suits only the cells that the bank lists for
        // notifications.
        if (item.isChestForFree()) return ShopType::Chest;
        return item.isGemsForAds() ? ShopType::Gem : ShopType::Coin;
    }

    void Update() override {
        const NotificationMessagesData& messages = Messages();
        const DateTime now = service_.LocalNow();
        // Each call to Schedule replaces what its key held. If two coin items come back in 600 and
        // 1200 seconds and are listed in that order, the reminder for 1200 stands.
        for (const auto& item : bank_.ItemsForAdsForNotifications()) {
            const ShopType type = ShopTypeOf(*item);
            const auto description = messages.shopDescriptionTypes.find(type);
            // A section without a description in the tuning has no text to show and is passed
            // over; the other items are still planned.
            if (description == messages.shopDescriptionTypes.end()) continue;
            service_.Schedule(LocalNotificationType::Shop, description->second, KeyOf(type),
                              After(now, item->timeRemaining().value), 1);
        }
    }
    void Cancel() override {
        // Goes by the tuned list of sections and not by the items on offer, so a reminder can be
        // taken back after its item has left the bank's list.
        for (const ShopType type : Messages().shopTypesForNotifications) service_.Cancel(KeyOf(type));
    }

private:
    BankService& bank_;
};

// Daily missions: a reminder when the first mission on cooldown comes back, once fewer than the active missions are
// left to play.
class NotificationLocalDailyMissions final : public NotificationLocal {
public:
    static constexpr const char* Key = "notifications.dailymissions.timerIsOver.key";
    NotificationLocalDailyMissions(NotificationLocalService& service, Contexts& contexts)
        : NotificationLocal(service),
          coolingDown_(contexts.mission->GetGroup(
              MissionMatcher::AllOf({MissionMatcher::MissionState(), MissionMatcher::TimeRemaining()}))),
          playable_(contexts.mission->GetGroup(
              MissionMatcher::AllOf({MissionMatcher::MissionState()}).NoneOf({MissionMatcher::TimeRemaining()}))) {}

    void Update() override {
        const MissionsData* missions = Data::Missions();
        if (!missions) return;
        const auto cooling = coolingDown_.GetEntities(buffer_);
        // With 6 daily missions of which 3 are active, the limit is 3: three cooling down still
        // leave three to play and nothing is planned, while a fourth leaves two and the reminder
        // is set. Returning here leaves an earlier reminder as it is.
        if (static_cast<int>(cooling.size()) <= missions->dailyMissionsCount - missions->activeMissionsCount) return;
        float soonest = std::numeric_limits<float>::max();
        for (const auto& mission : cooling) soonest = std::min(soonest, mission->timeRemaining().value);
        buffer_.clear();
        service_.Schedule(LocalNotificationType::DailyMissions, LocalNotificationDescriptionType::DailyMissions, Key,
                          After(service_.LocalNow(), soonest), 1);
    }
    // Holds the reminder until enough missions are playable again. With 3 active missions, a
    // cancel while 2 are playable does nothing, and one while 3 are playable takes it back.
    // Missing mission data also leaves the reminder in place.
    void Cancel() override {
        const MissionsData* missions = Data::Missions();
        if (!missions || static_cast<int>(playable_.count()) < missions->activeMissionsCount) return;
        service_.Cancel(Key);
    }
    // Skips the count that Cancel checks, because a player who switches this kind off must lose
    // the reminder whatever the state of the missions.
    void Withdraw() override { service_.Cancel(Key); }

private:
    // The two groups split the missions that have a state by whether a countdown is attached, so a
    // mission moves from one to the other as its cooldown starts or ends.
    engine::ecs::Group<MissionEntity>& coolingDown_;
    engine::ecs::Group<MissionEntity>& playable_;
    std::vector<engine::ecs::Ref<MissionEntity>> buffer_;
};

class NotificationLocalFuel final : public NotificationLocal {
public:
    static constexpr const char* Key = "notfications.fuel.key";
    NotificationLocalFuel(NotificationLocalService& service, FuelService& fuel)
        : NotificationLocal(service), fuel_(fuel) {}

    void Update() override {
        const float seconds = fuel_.GetTimeBeforeFullTank();
        // Zero or less means no wait is left before the tank is full, so the old reminder is
        // withdrawn rather than planned for the present moment.
        if (seconds <= 0) return Cancel();
        service_.Schedule(LocalNotificationType::Fuel, LocalNotificationDescriptionType::FuelFull, Key,
                          After(service_.LocalNow(), seconds), 1);
    }
    void Cancel() override { service_.Cancel(Key); }

private:
    FuelService& fuel_;
};

}  // namespace

NotificationLocalTaskSchedule::NotificationLocalTaskSchedule(
    std::shared_ptr<abstraction::INotificationManager> notifications, std::string key, std::string id,
    std::string title, std::string alertBody, DateTime fireDate, int repeatCount)
    : key(std::move(key)),
      id(std::move(id)),
      title(std::move(title)),
      alertBody(std::move(alertBody)),
      fireDate(fireDate),
      repeatCount(repeatCount),
      notifications_(std::move(notifications)) {}

// A reminder under a key replaces the one before it.
void NotificationLocalTaskSchedule::Execute() {
    // Without a notification manager the task does nothing.
    if (!notifications_) return;
    notifications_->UnregisterLocalNotification(key);
    // The service works in local time throughout, and this is where it is turned into UTC, as Unix
    // milliseconds, for the manager.
    const abstraction::DateTime fireTime{std::chrono::milliseconds(fireDate.ToUniversalTime().ToUnixMilliseconds())};
    // A repeat count below one is raised to one, so 0 is registered as a single showing.
    notifications_->RegisterLocalNotification(
        abstraction::NotificationData(key, alertBody, fireTime, std::max(repeatCount, 1), title, id));
}

NotificationLocalTaskCancel::NotificationLocalTaskCancel(
    std::shared_ptr<abstraction::INotificationManager> notifications, std::string key)
    : key(std::move(key)), notifications_(std::move(notifications)) {}

void NotificationLocalTaskCancel::Execute() {
    if (notifications_) notifications_->UnregisterLocalNotification(key);
}

// The thread starts running WorkLoop as soon as it is built, so worker_ has to stay the last
// member declared: the lock, event, queue and stop flag must exist before it.
NotificationLocalSchedulerWorkerThread::NotificationLocalSchedulerWorkerThread() : worker_([this] { WorkLoop(); }) {}

NotificationLocalSchedulerWorkerThread::~NotificationLocalSchedulerWorkerThread() { Dispose(); }

void NotificationLocalSchedulerWorkerThread::Enqueue(std::unique_ptr<INotificationLocalTask> task) {
    // After disposal no thread is left to run the task, so it is dropped here.
    if (stop_.load()) return;
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(task));
    // The flag remembers the signal. A task queued while the worker is busy notifies nobody, but
    // the worker will find either the task or the flag before it sleeps.
    isEventSet_ = true;
    event_.notify_one();
}

void NotificationLocalSchedulerWorkerThread::Dispose() {
    // The exchange lets only the first call through, so OnDestroy and the destructors can each
    // dispose in turn.
    if (stop_.exchange(true)) return;
    {
        // Setting the flag under the lock keeps the wake-up from falling between the worker's
        // check and its sleep. The block ends before the join because the worker needs this lock
        // to wake; holding it would block both threads for good.
        std::lock_guard guard(lock_);
        isEventSet_ = true;
        event_.notify_one();
    }
    if (worker_.joinable()) worker_.join();
    queue_.clear();
}

// The event resets itself as the waiting worker wakes, as an auto-reset event does.
void NotificationLocalSchedulerWorkerThread::WorkLoop() {
    while (!stop_.load()) {
        std::unique_ptr<INotificationLocalTask> task;
        {
            std::unique_lock guard(lock_);
            // The queue is looked at before waiting, so one signal is enough for several tasks. If
            // two arrive while the worker sleeps, it wakes with no task, goes round to take the
            // first, then the second, and waits again once the queue is empty.
            if (!queue_.empty()) {
                task = std::move(queue_.front());
                queue_.pop_front();
            } else {
                event_.wait(guard, [this] { return isEventSet_; });
                isEventSet_ = false;
            }
        }
        // Runs outside the lock, so a slow call into the notification manager does not hold up the
        // game's thread in Enqueue. The task is null on the pass that merely woke up.
        if (task) task->Execute();
    }
}

NotificationLocalService::NotificationLocalService(Contexts& contexts, PrefsService& prefs,
                                                   NotificationLocalSources sources,
                                                   std::unique_ptr<INotificationLocalScheduler> scheduler)
    : Service(contexts), prefs_(prefs), scheduler_(std::move(scheduler)), time_(sources.time) {
    // There must be a planner for each kind in AllTypes, since the lookups use at(), which throws
    // for a missing one. The planners keep references to this service and to the sources, which
    // must outlive them.
    planners_.emplace(LocalNotificationType::Daily, std::make_unique<NotificationLocalDaily>(*this));
    planners_.emplace(LocalNotificationType::Chest, std::make_unique<NotificationLocalChest>(*this, sources.chests));
    planners_.emplace(LocalNotificationType::DailyMissions,
                      std::make_unique<NotificationLocalDailyMissions>(*this, contexts));
    planners_.emplace(LocalNotificationType::Shop, std::make_unique<NotificationLocalShop>(*this, sources.bank));
    planners_.emplace(LocalNotificationType::Fuel, std::make_unique<NotificationLocalFuel>(*this, sources.fuel));
}

NotificationLocalService::~NotificationLocalService() { OnDestroy(); }

void NotificationLocalService::OnDestroy() {
    // Tasks still waiting are dropped by the worker's scheduler, so a reminder queued just before
    // shutdown may never be registered.
    if (scheduler_) scheduler_->Dispose();
}

bool NotificationLocalService::IsEnabled() const { return ReadSavedFlag(prefs_, IsEnabledKey, false, "Notifications"); }

void NotificationLocalService::SetIsEnabled(bool value) {
    // The flag is saved before Register, because planning checks IsEnabled and would otherwise
    // queue nothing. Later switches on in the same run only write the flag, and planning is then
    // up to the caller.
    prefs_.SetBool(IsEnabledKey, value);
    if (value && !isRegistered_) Register();
}

void NotificationLocalService::Register() {
    isRegistered_ = true;
    UpdateNotifications();
}

const std::vector<LocalNotificationType>& NotificationLocalService::AllTypes() {
    static const std::vector<LocalNotificationType> all{
        LocalNotificationType::Daily, LocalNotificationType::Chest, LocalNotificationType::Shop,
        LocalNotificationType::DailyMissions, LocalNotificationType::Fuel};
    return all;
}

// A list that cannot be read is logged and reads as a new player's; it stays stored until the player chooses again.
std::vector<LocalNotificationType> NotificationLocalService::ReadAllowedTypes() const {
    const std::optional<std::vector<int>> stored =
        ReadSavedValue<std::vector<int>>(prefs_, AllowedNotificationTypesKey);
    // A missing list means every kind, while a stored empty list means the player chose none.
    if (!stored) return AllTypes();
    std::vector<LocalNotificationType> types;
    for (const int value : *stored) {
        const auto type = static_cast<LocalNotificationType>(value);
        // Numbers that match no known kind are left out. The list holds the enumeration's numeric
        // values, so renumbering it would change the meaning of saved choices.
        if (std::ranges::find(AllTypes(), type) != AllTypes().end()) types.push_back(type);
    }
    return types;
}

const std::vector<LocalNotificationType>& NotificationLocalService::AllowedNotificationTypes() {
    // Read from the preferences once and then kept; SetAllowedNotificationTypes replaces the kept
    // list along with the stored one.
    if (!allowedTypes_) allowedTypes_ = ReadAllowedTypes();
    return *allowedTypes_;
}

void NotificationLocalService::SetAllowedNotificationTypes(std::vector<LocalNotificationType> types) {
    std::vector<int> stored;
    for (const LocalNotificationType type : types) stored.push_back(static_cast<int>(type));
    WriteSavedValue(prefs_, AllowedNotificationTypesKey, stored);
    const bool any = !types.empty();
    // The new list is in place before SetIsEnabled, which may plan at once and must see the new
    // choice. Whether it is empty was noted beforehand, since the move gives the list away.
    allowedTypes_ = std::move(types);
    contexts_.meta->ReplaceNotification(any);
    // Reminders already planned are taken back while they may still be, or they would come after all.
    if (!any && IsEnabled()) {
        for (const LocalNotificationType type : AllTypes()) planners_.at(type)->Withdraw();
    }
    // Comes last because clearing the flag makes Cancel do nothing, and the withdrawals above
    // would then be lost.
    SetIsEnabled(any);
}

void NotificationLocalService::SetAllCheckMarksInSettings(bool isChecked) {
    SetAllowedNotificationTypes(isChecked ? AllTypes() : std::vector<LocalNotificationType>{});
    // SetIsEnabled plans only on the first switch on in a run, so this call plans the reminders
    // when the player switches them on again.
    UpdateNotifications();
}

void NotificationLocalService::UpdateNotifications() {
    const std::vector<LocalNotificationType> allowed = AllowedNotificationTypes();
    for (const LocalNotificationType type : allowed) UpdateNotification(type);
    for (const LocalNotificationType type : AllTypes()) {
        // Uses Withdraw and not Cancel, as the daily missions' cancel may decide to keep a
        // reminder of a kind the player has refused.
        if (std::ranges::find(allowed, type) == allowed.end()) planners_.at(type)->Withdraw();
    }
}

bool NotificationLocalService::IsAllowed(LocalNotificationType type) {
    return std::ranges::find(AllowedNotificationTypes(), type) != AllowedNotificationTypes().end();
}

// A change in the game re-plans its kind's reminder only while the player allows that kind.
void NotificationLocalService::UpdateNotification(LocalNotificationType type) {
    if (IsAllowed(type)) planners_.at(type)->Update();
}

// Asks for the planner's own cancel, so the daily missions' reminder may stay; the list of allowed
// kinds is not consulted.
void NotificationLocalService::CancelNotificationByType(LocalNotificationType type) { planners_.at(type)->Cancel(); }

void NotificationLocalService::Schedule(LocalNotificationType notificationType,
                                        LocalNotificationDescriptionType descriptionType, const std::string& key,
                                        DateTime fireDate, int repeatTime) {
    // The old reminder goes first, so it is gone even if the new one is turned down below for an
    // empty text or a time already past.
    Cancel(key);
    const DateTime date = VerifyDate(fireDate);
    const NotificationMessagesData::LocalNotificationMessage message =
        Messages().GetMessage(notificationType, descriptionType, GameRandom::Get());
    // The title also serves as the id, so a message without a title is not planned.
    Schedule(key, message.title, message.title, message.message, date, repeatTime);
}

void NotificationLocalService::Schedule(const std::string& key, const std::string& id, const std::string& title,
                                        const std::string& alertBody, DateTime fireDate, int repeatTime) {
    // The ticks are compared as they are, so the fire time must be local like LocalNow. A time
    // equal to now counts as past.
    if (key.empty() || id.empty() || alertBody.empty() || fireDate.ticks() <= LocalNow().ticks() || !IsEnabled()) {
        return;
    }
    // The manager is looked up on the caller's thread and carried in the task, so the worker does
    // not touch the service registry.
    scheduler_->Enqueue(std::make_unique<NotificationLocalTaskSchedule>(
        modules::general::Services::NotificationManager(), key, id, title, alertBody, fireDate, repeatTime));
}

void NotificationLocalService::Cancel(const std::string& key) {
    if (!IsEnabled()) return;
    scheduler_->Enqueue(
        std::make_unique<NotificationLocalTaskCancel>(modules::general::Services::NotificationManager(), key));
}

DateTime NotificationLocalService::VerifyDate(DateTime nextNotificationTime) const {
    const NotificationMessagesData& messages = Messages();
    const int hour = nextNotificationTime.hour();
    if (hour < messages.minNotificationHour) {
        // Whole hours are added and the minutes kept. With allowed hours 9 to 21, 06:40 becomes
        // 09:40 the same day.
        return nextNotificationTime.AddTicks((messages.minNotificationHour - hour) * kTicksPerHour);
    }
    // The last hour counts in full: with a maximum of 21, 21:59 is left alone.
    if (hour <= messages.maxNotificationHour) return nextNotificationTime;
    // With hours 9 to 21, 23:40 moves by 9 - 23 + 24 = 10 hours to 09:40 the next day. As in the
    // early case, the time moves forward, so a future time stays in the future.
    return nextNotificationTime.AddTicks((messages.minNotificationHour - hour + HoursInDay) * kTicksPerHour);
}

DateTime NotificationLocalService::LocalNow() const {
    // The time service counts in seconds, hence the factor of 1000, and the result has no finer
    // step than a second.
    return DateTime::FromUnixMilliseconds(time_.Timestamp() * 1000).ToLocalTime();
}

void NotificationLocalService::CreateNotificationSettingsPopup() {
    CreatePopup(contexts_, PopupType::NotificationSettings);
    // Opening the settings popup records the key once; an existing value is not overwritten.
    if (!prefs_.HasKey(AllowNotificationsPopupShowedKey)) prefs_.SetBool(AllowNotificationsPopupShowedKey, true);
}

void NotificationLocalService::CreateAllowNotificationsPopup() {
    CreatePopup(contexts_, PopupType::AllowNotifications);
}

std::optional<std::string> NotificationLocalService::GetLocalNotificationFirebaseKey(LocalNotificationType type) {
    switch (type) {
        case LocalNotificationType::Daily: return "daily";
        case LocalNotificationType::Chest: return "chests_ready";
        case LocalNotificationType::Shop: return "shop_renew";
        case LocalNotificationType::DailyMissions: return "daily_missions";
        case LocalNotificationType::Fuel: return "fuel_refill";
    }
    // Reached only for a value outside the listed kinds. With no default case, a compiler that
    // checks switches can point out a new kind that lacks its text.
    return std::nullopt;
}

}  // namespace game
