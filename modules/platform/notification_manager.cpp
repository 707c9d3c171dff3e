/*
 * Plans local notifications in memory and schedules them on the device only when the game goes to
 * the background. Registering corrects the first time, checks each daily repeat against the times
 * already taken and records those that pass. Going to the background empties the taken times,
 * checks every registration again against the current clock and schedules what still fits.
 * Initialize subscribes to the background signal, reads the player's switch and clears old
 * notifications before it reports completion. One lock guards the lists, the taken times and the
 * switch; the private date helpers take no lock and rely on their caller holding it.
 */
#include "modules/platform/notification_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/types/type_builder.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/application_state.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/engine_notification_manager.h"

namespace modules::platform {
namespace {

using general::CustomDebug;
using general::DateTime;
using general::abstraction::NotificationData;

// Gaps and steps are counted in DateTime ticks, so they can be added to a time or compared with a
// tick difference directly.
constexpr std::int64_t kHour = 3600 * DateTime::kTicksPerSecond;
constexpr std::int64_t kMinGap = static_cast<std::int64_t>(NotificationManager::minHoursBetweenNotifications * kHour);

DateTime AddDays(DateTime time, int days) { return time.AddTicks(days * DateTime::kTicksPerDay); }

// A year on in the calendar; 28 February stands in for a 29th in a year without one.
DateTime AddYear(DateTime time) {
    const int day = time.month() == 2 && time.day() == 29 ? 28 : time.day();
    return DateTime(time.year() + 1, time.month(), day, time.hour(), time.minute(), time.second(), time.millisecond(),
                    time.kind());
}

std::string Shown(DateTime time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year(), time.month(), time.day(),
                  time.hour(), time.minute(), time.second());
    return text;
}

// A record's first time, an instant, as the device's local date and time, and back.
DateTime Local(general::abstraction::DateTime instant) {
    // Whole milliseconds are all that survives here and in Instant; finer parts of a record's time
    // are dropped.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
    return DateTime::FromUnixMilliseconds(milliseconds).ToLocalTime();
}
general::abstraction::DateTime Instant(DateTime local) {
    return general::abstraction::DateTime(std::chrono::milliseconds(local.ToUniversalTime().ToUnixMilliseconds()));
}

// The comparison is strict, so two times a full hour apart are both allowed. This is what lets a
// single hourly step clear a taken time that equals the candidate.
bool TooClose(DateTime a, DateTime b) { return std::llabs(a.ticks() - b.ticks()) < kMinGap; }

// Moves the candidate an hour later past each taken time closer than the least gap, over the taken times again
// after each move; fails once a move leaves the taken time's day.
bool FindEmptyHour(DateTime& candidate, const std::vector<DateTime>& taken) {
    // With 10:00 and 11:00 taken, a candidate of 10:30 is too close to 10:00 and moves to 11:30,
    // which is too close to 11:00 and moves to 12:30, which is free. The list needs no sorting,
    // because each move starts the check over from the first entry.
    for (const DateTime& time : taken) {
        if (!TooClose(time, candidate)) continue;
        candidate = candidate.AddTicks(kHour);
        // This also ends the recursion: every level adds an hour, so a crowded day runs out. With
        // 23:00 taken, 23:30 moves to 00:30 and the search fails.
        if (candidate.day() != time.day()) return false;
        if (!FindEmptyHour(candidate, taken)) return false;
    }
    return true;
}

}  // namespace

NotificationManager& NotificationManager::Instance() {
    static NotificationManager instance;
    return instance;
}

bool NotificationManager::areNotificationsEnabled() const {
    std::lock_guard guard(lock_);
    return areNotificationsEnabled_;
}

void NotificationManager::SetAreNotificationsEnabled(bool value) {
    std::lock_guard guard(lock_);
    // The preference is written only on a change. Notifications already scheduled stay as they
    // are; the next background signal applies the new value.
    if (value == areNotificationsEnabled_) return;
    areNotificationsEnabled_ = value;
    general::CustomPlayerPrefs::SetBool(AreNotificationsEnabledKey, value);
}

std::map<std::string, std::vector<std::string>> NotificationManager::registeredNotificationsIdentifiers() const {
    std::lock_guard guard(lock_);
    return registeredNotificationsIdentifiers_;
}

std::vector<NotificationData> NotificationManager::registeredNotifications() const {
    std::lock_guard guard(lock_);
    return registeredNotifications_;
}

void NotificationManager::InitializeService(general::ioc::IServiceContainer&, std::function<void()> onComplete,
                                            InitializationErrorCallback) {
    // Stored before Initialize runs, because Initialize takes the callback out and calls it before
    // returning.
    onCompleteCallback_ = std::move(onComplete);
    Initialize();
}

void NotificationManager::Initialize() {
    background_ = KvApplicationStateRegister::OnApplicationEnteredBackground(
        [this](bool enteredBackground) { OnApplicationEnteredBackground(enteredBackground); });
    const bool enabled = general::CustomPlayerPrefs::GetBool(
        AreNotificationsEnabledKey, EngineNotificationSettings::Instance().defaultEnabledNotifications);
    {
        std::lock_guard guard(lock_);
        areNotificationsEnabled_ = enabled;
    }
    // What an earlier run left is cleared before the start is reported done: the game plans its reminders as it hears
    // that, and a clear after it would drop them with the old ones.
    if (enabled) {
        EngineNotificationManager::RegisterNotificationChannel();
        ClearAllNotifications();
    }
    // Swapped for null before the call, so a later Initialize does not report completion again;
    // when Initialize is called directly there is nothing to report. The lock taken above is
    // already released, so the callback does not run under it.
    if (auto onComplete = std::exchange(onCompleteCallback_, nullptr)) onComplete();
}

DateTime NotificationManager::VerifyDate(DateTime date) const {
    const int hour = date.hour();
    // 10:00 up to 21:59 passes unchanged, even when it clashes with a taken time; such a clash is
    // left for CanRegisterNotificationForDate to refuse.
    if (hour >= MinNotificationHour && hour < MaxNotificationHour) return date;
    // Whole hours are added, so the minutes stay: 03:15 gets 10 - 3 = 7 hours and becomes 10:15
    // the same day, while 23:30 gets 24 + 10 - 23 = 11 hours and becomes 10:30 the next day.
    const int add = hour < MinNotificationHour ? MinNotificationHour - hour : HoursInDay + MinNotificationHour - hour;
    return FindEmptyDateTime(date.AddTicks(add * kHour));
}

DateTime NotificationManager::FindEmptyDateTime(DateTime time) const {
    std::vector<DateTime> sameDay;
    for (const TakenDate& taken : notificationDates_) {
        if (taken.time.day() == time.day() && taken.time.month() == time.month()) sameDay.push_back(taken.time);
    }
    DateTime candidate = time;
    // When the day has no free hour before 22:00, the unshifted time goes back to the caller. It
    // still lies too close to a taken time, so CanRegisterNotificationForDate then refuses it as
    // the first day.
    if (!FindEmptyHour(candidate, sameDay) || candidate.hour() >= MaxNotificationHour) return time;
    return candidate;
}

bool NotificationManager::CanRegisterNotificationForDate(DateTime time, const std::string& id) const {
    const DateTime now = DeviceClock::LocalNow();
    if (time <= now) {
        CustomDebug::LogWarning("Notification date " + Shown(time) + " is less than " + Shown(now) + ", notification " +
                                id + " won't be set!");
        return false;
    }
    // The limit itself is refused too: a time exactly one calendar year ahead does not pass.
    if (time >= AddYear(now)) {
        CustomDebug::LogWarning("Notification date is to big, notification " + id + " won't be set!");
        return false;
    }
    // Looks at all taken times, not just those of one day, so 21:40 on one date is compared with
    // every other date as well. During registration this includes the earlier repeats of the same
    // notification, which lie whole days away.
    const bool clash = std::any_of(notificationDates_.begin(), notificationDates_.end(),
                                   [&](const TakenDate& taken) { return TooClose(taken.time, time); });
    if (clash) {
        CustomDebug::LogWarning("Time between notifications less, then minimal, notification " + id + " won't be set!");
        return false;
    }
    return true;
}

bool NotificationManager::RegisterLocalNotification(const NotificationData& notificationData) {
    std::lock_guard guard(lock_);
    NotificationData data = notificationData;
    const DateTime fireDate = VerifyDate(Local(data.fireDate));
    // The corrected time replaces the requested one in the stored copy, so the background pass
    // repeats from the same hour that was checked here.
    data.fireDate = Instant(fireDate);
    if (registeredNotificationsIdentifiers_.contains(data.notificationId)) {
        CustomDebug::LogWarning("Notification id already exists, notification " + data.notificationId +
                                " won't be set!");
        return false;
    }
    if (data.notificationShowCount < 1) return false;
    bool any = false;
    for (int i = 0; i < data.notificationShowCount; ++i) {
        const DateTime time = AddDays(fireDate, i);
        // A refused day is skipped without dropping the rest: three repeats from a 12:00 whose
        // second day is taken still reserve the first and third days.
        if (!CanRegisterNotificationForDate(time, data.notificationId)) continue;
        notificationDates_.push_back({time, data.notificationId});
        any = true;
    }
    // Nothing has been stored at this point, so a notification with no usable day leaves its id
    // free for another attempt.
    if (!any) return false;
    // The id is reserved with an empty list; the device's own ids are added when the background
    // pass schedules the repeats.
    registeredNotificationsIdentifiers_[data.notificationId] = {};
    registeredNotifications_.push_back(std::move(data));
    return true;
}

void NotificationManager::UnregisterLocalNotification(const std::string& notificationId) {
    std::lock_guard guard(lock_);
    if (auto found = registeredNotificationsIdentifiers_.find(notificationId);
        found != registeredNotificationsIdentifiers_.end()) {
        // One registration can own several scheduled notifications, one for each repeat, and each
        // has to be cancelled by its own device id. An unknown id finds nothing, and the calls
        // below then remove nothing.
        for (const auto& platformId : found->second) EngineNotificationManager::ClearNotification(platformId);
        registeredNotificationsIdentifiers_.erase(found);
    }
    // Every day a repeated notification took is freed, not only its first: a day left taken would refuse a later
    // notification within an hour of it until the next time the game goes away.
    std::erase_if(notificationDates_, [&](const TakenDate& taken) { return taken.notificationId == notificationId; });
    std::erase_if(registeredNotifications_,
                  [&](const NotificationData& data) { return data.notificationId == notificationId; });
}

void NotificationManager::ClearAllNotifications() {
    std::lock_guard guard(lock_);
    notificationDates_.clear();
    registeredNotifications_.clear();
    registeredNotificationsIdentifiers_.clear();
    EngineNotificationManager::ClearAllNotifications();
}

void NotificationManager::OnApplicationEnteredBackground(bool enteredBackground) {
    std::lock_guard guard(lock_);
    EngineNotificationManager::ClearAllNotifications();
    // The taken times must be emptied before the loop below, or every registration would clash
    // with the times it reserved itself. The registrations stay, so they can be scheduled again
    // the next time the game goes away.
    notificationDates_.clear();
    if (!enteredBackground || !areNotificationsEnabled_) return;
    // Registration order decides a clash: the earlier notification takes the time and the later
    // one loses that day.
    for (const auto& data : registeredNotifications_) {
        const std::string title =
            data.notificationTitle.empty() ? general::TargetSettings::ApplicationName() : data.notificationTitle;
        for (int i = 0; i < data.notificationShowCount; ++i) {
            const DateTime time = AddDays(Local(data.fireDate), i);
            // Checked again because the clock has moved on since registration: of three daily
            // repeats whose first has already passed, only the other two are scheduled.
            if (!CanRegisterNotificationForDate(time, data.notificationId)) continue;
            const std::string platformId = EngineNotificationManager::ScheduleLocalNotification(
                data.notificationId, title, data.notificationText, time, data.intentData);
            registeredNotificationsIdentifiers_[data.notificationId].push_back(platformId);
            notificationDates_.push_back({time, data.notificationId});
        }
    }
}

void NotificationManager::Describe(engine::TypeBuilder<NotificationManager>& type) {
    type.Name("Modules.General.NotificationManager").Base<general::abstraction::INotificationManager>();
    type.Base<general::initialization_queue::IInitializableService>().Constructor<>();
    type.Attribute(general::initialization_queue::InitQueueServiceAttribute(
        6, general::ioc::TypeOf<general::abstraction::INotificationManager>()));
}

}  // namespace modules::platform
