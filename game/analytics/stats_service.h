#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "game/core/service.h"

namespace game {

class AnalyticsService;
class InternetService;
class ITimeService;
class PrefsService;
class StatsEntity;

// The player's figures that outlive a race: minutes played, the latest finish places that the bots tune their
// difficulty by, two purchase figures, and a one-time comparison of the device clock with the server's that marks
// a player whose clock is far off. It also makes the counters that last for one match.
class StatsService final : public Service, public engine::Trackable {
public:
    static constexpr float MinutesOffset = 30.0f;
    static constexpr double RequestTimeoutSeconds = 5.0;

    StatsService(Contexts& contexts, PrefsService& prefsService, AnalyticsService& analyticsService,
                 InternetService& internetService, ITimeService& timeService);
    // The time request goes to timeUri instead of the configured server.
    StatsService(Contexts& contexts, PrefsService& prefsService, AnalyticsService& analyticsService,
                 InternetService& internetService, ITimeService& timeService, std::string timeUri);

    // The server-time address, with the build value left empty.
    const std::string& timeUri() const { return timeUri_; }

    float TotalGameMinutes() const;
    float TotalGameSeconds() const { return TotalGameMinutes() * 60.0f; }
    float SavedGameMinutes() const;
    void SetSavedGameMinutes(float value);
    int PurchasesCount() const;
    void SetPurchasesCount(int value);
    float TotalBucksSpent() const;
    void SetTotalBucksSpent(float value);
    bool isUserCheater() const { return isUserCheater_; }

    // Newest first; loaded from the settings on first use, empty when nothing (readable) is stored.
    const std::vector<int>& RecentPlaces();
    void SetRecentPlaces(std::vector<int> places);
    // Puts a race's finishing place first and keeps no more places than the bots' race history weighs (the length
    // of the bot data's race-history table).
    void AddRecentPlace(int place);

    // Losing focus banks the minutes played so far; gaining it does nothing.
    void OnApplicationFocus(bool isFocused);
    // Asks the server for its time once the internet is there, unless the player is already marked.
    void CheckUserCheating();

    StatsEntity& CreateInMatchStatsEntity();
    void CreateCardsUsedEntity();
    void CreateBotsDestroyedEntity();
    void CreateCopsDestroyedEntity();

private:
    void OnServerTime(int status, const std::string& body);

    PrefsService& prefsService_;
    AnalyticsService& analyticsService_;
    InternetService& internetService_;
    ITimeService& timeService_;
    std::string timeUri_;
    float startApplicationFocusTime_;
    bool isUserCheater_;
    std::optional<std::vector<int>> recentPlaces_;
};

}  // namespace game
