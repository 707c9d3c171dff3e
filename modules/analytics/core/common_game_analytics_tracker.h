#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/signal.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::analytics {

// Counts the time the game runs in the foreground, in steps of 30 seconds kept in the settings store across runs,
// and says so every five minutes of it. It lives on a node of its own that survives scene loads.
class PlaytimeTimer final : public engine::Script {
public:
    static constexpr std::string_view PlaytimeSecondsKey = "analytics.playtime_seconds";
    static constexpr std::int32_t PlaytimeToSaveSeconds = 30;
    static constexpr std::int32_t EventSendIntervalSeconds = 300;

    // Raised with the total minutes played.
    engine::Signal<std::int32_t>& onPlaytimeShouldBeSent() { return onPlaytimeShouldBeSent_; }

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<PlaytimeTimer>& type);

private:
    float timer_ = 0;
    engine::Signal<std::int32_t> onPlaytimeShouldBeSent_;
};

// The analytics that every game of the modules gets without asking: a retention event on chosen days after the
// first launch, a session start and finish around each stay in the foreground, and the play time every five
// minutes. The analytics processor starts it once its back ends are up.
class CommonGameAnalyticsTracker {
public:
    static constexpr int FirstDayRetentionHoursOffset = 4;
    static constexpr std::string_view RetentionEventFormat = "retention_{0}";
    static constexpr std::array<std::int64_t, 5> RetentionsDays{1, 2, 3, 5, 7};
    static constexpr std::string_view FirstLaunchDateKey = "first_launch";

    // Runs once per process; a second call does nothing.
    static void Initialize();
    // Ends the play-time count and the session tracking (at shutdown, and between tests).
    static void Shutdown();

    // The retention day to report now, or -1.
    static std::int64_t CurrentRetentionDay();
    static std::string RetentionEventName(std::int64_t day);
    static bool IsRetentionEventAvailable(const std::string& eventName);
    static void SaveRetentionEvent(const std::string& eventName);

    // The stored first launch; the minimum date while there is none.
    static general::DateTime FirstLaunchDate();
    static void SetFirstLaunchDate(general::DateTime date);

    // The application went to the background (true) or came back (false).
    static void OnApplicationEnteredBackground(bool isEntered);

    // The timer's node, while there is one.
    static PlaytimeTimer* playtimeTimer();

private:
    static void TryToSendRetentionEvent();
    static void StartPlaytimeTimer();
};

}  // namespace modules::analytics
