#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PrefsService;
class RewardDayInfo;

// Where the player stands in the daily-gift calendar: the week group, the day of it and the date on which the run's
// first day fell, read at one moment (UTC dates). A day's gift is due on the date of the run's start plus the days
// already claimed; a later date means that a day was missed.
class RewardDayInfoStorage {
public:
    static constexpr const char* GroupNumberKey = "daily_gift_week_group_number";
    static constexpr const char* DayNumberKey = "daily_gift_day_number";
    static constexpr const char* DateStartKey = "daily_gift_date_start";
    static constexpr const char* GivenCountKey = "daily_gifts_given_count";
    static constexpr std::int64_t SecondsInDay = 86400;

    // `now` in Unix seconds: the server's time where a change is made, the device's where a popup only offers itself.
    RewardDayInfoStorage(PrefsService& prefs, std::int64_t now);

    // Both read 1 when nothing is stored yet, and store it.
    int GroupNumber();
    void SetGroupNumber(int value);
    int DayNumber();
    void SetDayNumber(int value);

    // The date on which the current day's gift is due (midnight, Unix seconds); none before the first claim.
    std::optional<std::int64_t> DateStartRewards();
    // Stores the run's start so that the current day is due on the date of `date`.
    void SetDateStartRewards(std::int64_t date);
    // Today's date (midnight, Unix seconds).
    std::int64_t NowTime() const { return today_; }

    std::vector<const RewardDayInfo*> GetNowRewardGroup();
    // The current day, kept to the group's first and last day; null for a group without days.
    const RewardDayInfo* GetNowRewardDay();
    static std::vector<const RewardDayInfo*> GetAllRewardDayInfo();

    // The current day's gift is due today (or nothing was ever claimed).
    bool IsNowDay();
    // The current day's date has passed unclaimed.
    bool HasMoreDayPassed();

    void SetNextGroupNumber();
    void SetNextDay();
    void StartOverGroup();
    // After a claim: the first day starts the run today; the last day makes the next group's first day due tomorrow.
    void SetDateStartRewards();
    void SetNextDateStartRewards();
    // After a missed day is made good: the current day is due today.
    void SetContinueDateStartRewards();

    // {"day":…,"week":…}, for the reports.
    std::string GetFirebaseComplexDescription();

    static std::int64_t Midnight(std::int64_t unixSeconds);

private:
    int GroupLength();

    PrefsService& prefs_;
    std::int64_t today_;
};

}  // namespace game
