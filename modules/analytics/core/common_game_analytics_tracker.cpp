/*
 * Reports retention days, sessions and play time, keeping what must last between runs in the
 * player preferences and the rest in one static struct. Initialize settles retention first, then
 * starts the play-time timer, sends the session start and listens for background changes. The
 * timer adds up frame time and raises a signal connected to CommonEvents, while each background
 * change closes or opens a session. Shutdown undoes this wiring and resets the struct, so that
 * Initialize can run again.
 */
#include "modules/analytics/core/common_game_analytics_tracker.h"

#include <cmath>

#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "modules/analytics/core/analytics_clock.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/analytics/core/common_events.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/application_state.h"

namespace modules::analytics {
namespace {

using general::CustomPlayerPrefs;
using general::DateTime;

struct TrackerState {
    bool initialized = false;
    // Stays 0 until the first return to the foreground, so the first session is measured from the
    // zero point of the realtime clock.
    double sessionStartTimeInSeconds = 0;
    engine::Handle<PlaytimeTimer> timer;
    engine::Connection playtime;
    engine::Connection background;
};

TrackerState& AnalyticsTrackerState() {
    static TrackerState state;
    return state;
}

}  // namespace

void PlaytimeTimer::Describe(engine::TypeBuilder<PlaytimeTimer>& type) {
    type.Name("Modules.Analytics.PlaytimeTimer").Base<engine::Script>();
}

void PlaytimeTimer::OnUpdate() {
    // Unscaled time keeps the count true to real time while the game is slowed down or paused
    // through its time scale.
    timer_ += time().unscaledDeltaTime;
    if (timer_ < PlaytimeToSaveSeconds) return;
    // Play time is counted in whole steps; what the step overran by is dropped.
    const std::int32_t total = CustomPlayerPrefs::GetInt(PlaytimeSecondsKey) + PlaytimeToSaveSeconds;
    CustomPlayerPrefs::SetInt(PlaytimeSecondsKey, total);
    timer_ = 0;
    // With 270 seconds stored, this step makes 300, which divides evenly, so 5 minutes are
    // reported; 330 reports nothing, and the next report is 10 at 600.
    if (total % EventSendIntervalSeconds == 0) onPlaytimeShouldBeSent_.Emit(total / 60);
}

void CommonGameAnalyticsTracker::Initialize() {
    auto& state = AnalyticsTrackerState();
    if (state.initialized) return;
    state.initialized = true;
    TryToSendRetentionEvent();
    StartPlaytimeTimer();
    CommonEvents::SendSessionStart();
    state.background =
        platform::KvApplicationStateRegister::OnApplicationEnteredBackground(&OnApplicationEnteredBackground);
}

void CommonGameAnalyticsTracker::Shutdown() {
    auto& state = AnalyticsTrackerState();
    // Both connections go before the node does, so neither handler can run against a tracker that
    // is half taken down.
    state.background.Disconnect();
    state.playtime.Disconnect();
    if (auto* timer = state.timer.get()) timer->node().Destroy();
    state = TrackerState{};
}

PlaytimeTimer* CommonGameAnalyticsTracker::playtimeTimer() { return AnalyticsTrackerState().timer.get(); }

void CommonGameAnalyticsTracker::StartPlaytimeTimer() {
    engine::World* world = general::SingletonWorld::Get();
    // Without a world the other events still work; only the play time goes uncounted.
    if (!world) {
        general::CustomDebug::LogWarning("No world to count play time in");
        return;
    }
    engine::Node& node = world->CreateNode("PlaytimeTimer", &world->persistentRoot());
    auto& timer = node.AddScript<PlaytimeTimer>();
    AnalyticsTrackerState().timer = &timer;
    AnalyticsTrackerState().playtime = timer.onPlaytimeShouldBeSent().Connect(&CommonEvents::SendPlaytime);
}

DateTime CommonGameAnalyticsTracker::FirstLaunchDate() {
    return CustomPlayerPrefs::GetDateTime(FirstLaunchDateKey, DateTime{});
}

void CommonGameAnalyticsTracker::SetFirstLaunchDate(DateTime date) {
    CustomPlayerPrefs::SetDateTime(FirstLaunchDateKey, date, true);
}

// A first launch at 22:00 gives -1 at 01:00, only three hours on, but 1 at 02:00, when four hours
// have passed and the date has changed. A launch at 10:00 reaches day 0 at 15:00, which is not in
// RetentionsDays, so the result is -1 as well.
std::int64_t CommonGameAnalyticsTracker::CurrentRetentionDay() {
    const DateTime first = FirstLaunchDate();
    if (first == DateTime{}) return -1;
    const DateTime now = AnalyticsClock::Now();
    const std::int64_t since = now.ticks() - first.ToLocalTime().ticks();
    if (since < FirstDayRetentionHoursOffset * 3600 * DateTime::kTicksPerSecond) return -1;
    // Days count from the midnight that began the first launch's calendar day.
    const std::int64_t midnight = first.ToLocalTime().ticks() / DateTime::kTicksPerDay * DateTime::kTicksPerDay;
    const std::int64_t day = (now.ticks() - midnight) / DateTime::kTicksPerDay;
    for (const auto retention : RetentionsDays) {
        if (retention == day) return day;
    }
    return -1;
}

std::string CommonGameAnalyticsTracker::RetentionEventName(std::int64_t day) {
    return "retention_" + std::to_string(day);
}

// The event name is itself the settings key, so a change to RetentionEventName would make days
// already reported available again.
bool CommonGameAnalyticsTracker::IsRetentionEventAvailable(const std::string& eventName) {
    return !CustomPlayerPrefs::GetBool(eventName);
}

void CommonGameAnalyticsTracker::SaveRetentionEvent(const std::string& eventName) {
    CustomPlayerPrefs::SetBool(eventName, true);
}

void CommonGameAnalyticsTracker::TryToSendRetentionEvent() {
    const std::int64_t day = CurrentRetentionDay();
    // For -1 this builds a name too, but the day check below keeps it from being sent or saved.
    const std::string name = RetentionEventName(day);
    if (day != -1 && IsRetentionEventAvailable(name)) {
        if (const auto manager = AnalyticsManager::Instance()) manager->SendEvent(name, {});
        SaveRetentionEvent(name);
        return;
    }
    // On the very first run no date is stored and the day is -1, so control arrives here. Writing
    // only when the date is missing keeps later launches from moving the start of the count.
    if (FirstLaunchDate() == DateTime{}) SetFirstLaunchDate(AnalyticsClock::Now());
}

void CommonGameAnalyticsTracker::OnApplicationEnteredBackground(bool isEntered) {
    auto& state = AnalyticsTrackerState();
    const double now = AnalyticsClock::RealtimeSinceStartup();
    if (isEntered) {
        // A session begun at 12.4 and left at 75.9 lasted 63.5 seconds and is reported as 63.
        CommonEvents::SendSessionFinish(static_cast<std::int64_t>(std::floor(now - state.sessionStartTimeInSeconds)));
    } else {
        state.sessionStartTimeInSeconds = now;
        CommonEvents::SendSessionStart();
    }
}

}  // namespace modules::analytics
