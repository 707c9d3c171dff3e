/*
 * Keeps the player's place in the calendar as three saved values: group, day and the date of the
 * run's day 1. The current gift's due date is never stored; it is the start plus one day for each
 * day number past 1, compared with a today fixed at construction. Advancing the day therefore
 * moves the due date by itself, and the start is rewritten only when a run begins, wraps or is
 * repaired.
 */
#include "game/progression/daily_gifts/reward_day_info_storage.h"

#include <algorithm>
#include <limits>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/data/data.h"
#include "modules/framework/json/json.h"

namespace game {

namespace json = modules::general::compact_json;

RewardDayInfoStorage::RewardDayInfoStorage(PrefsService& prefs, std::int64_t now)
    : prefs_(prefs), today_(Midnight(now)) {}

std::int64_t RewardDayInfoStorage::Midnight(std::int64_t unixSeconds) {
    std::int64_t days = unixSeconds / SecondsInDay;
    // Division truncates toward zero, so times before 1970 need one day less: -1 gives day -1 and
    // midnight -86400, while 100000 gives 86400.
    if (unixSeconds % SecondsInDay < 0) --days;
    return days * SecondsInDay;
}

int RewardDayInfoStorage::GroupNumber() {
    if (!prefs_.HasKey(GroupNumberKey)) prefs_.SetInt(GroupNumberKey, 1);
    const DailyGiftsData* data = Data::DailyGifts();
    // The upper limit is kept at 1 or more, so the range passed on is never empty; without data
    // only the lower limit matters.
    const int groups = data ? std::max(data->numberGroups, 1) : std::numeric_limits<std::int32_t>::max();
    return ReadSavedInt(prefs_, GroupNumberKey, 1, 1, groups, "DailyGifts");
}

void RewardDayInfoStorage::SetGroupNumber(int value) { prefs_.SetInt(GroupNumberKey, value); }

int RewardDayInfoStorage::DayNumber() {
    if (!prefs_.HasKey(DayNumberKey)) prefs_.SetInt(DayNumberKey, 1);
    // The upper limit is not the group's length, so GetNowRewardDay does its own clamping.
    return ReadSavedInt(prefs_, DayNumberKey, 1, 1, std::numeric_limits<std::int32_t>::max(), "DailyGifts");
}

void RewardDayInfoStorage::SetDayNumber(int value) { prefs_.SetInt(DayNumberKey, value); }

std::optional<std::int64_t> RewardDayInfoStorage::DateStartRewards() {
    if (!prefs_.HasKey(DateStartKey)) return std::nullopt;
    // With a start of Monday and day number 3, the gift is due on Wednesday.
    return ReadSavedMoment(prefs_, DateStartKey, 0, "DailyGifts") +
           static_cast<std::int64_t>(DayNumber() - 1) * SecondsInDay;
}

// Stores the date as that of day 1, with no allowance for the current day: on day 3, passing today
// makes the gift due in two days.
void RewardDayInfoStorage::SetDateStartRewards(std::int64_t date) { prefs_.SetLong(DateStartKey, Midnight(date)); }

std::vector<const RewardDayInfo*> RewardDayInfoStorage::GetNowRewardGroup() {
    return DailyGiftsData::GetRewardDays(GroupNumber());
}

const RewardDayInfo* RewardDayInfoStorage::GetNowRewardDay() {
    const std::vector<const RewardDayInfo*> days = GetNowRewardGroup();
    if (days.empty()) return nullptr;
    // Day 9 of a seven-day group gives index 6, the last day; the empty group was handled above,
    // as clamp needs a valid range.
    const int index = std::clamp(DayNumber() - 1, 0, static_cast<int>(days.size()) - 1);
    return days[static_cast<std::size_t>(index)];
}

std::vector<const RewardDayInfo*> RewardDayInfoStorage::GetAllRewardDayInfo() {
    return DailyGiftsData::GetAllRewardDays();
}

bool RewardDayInfoStorage::IsNowDay() {
    const std::optional<std::int64_t> due = DateStartRewards();
    // The dates must be equal: after a claim the next gift is due tomorrow, so a second claim on
    // the same day fails.
    return !due || *due == today_;
}

bool RewardDayInfoStorage::HasMoreDayPassed() {
    const std::optional<std::int64_t> due = DateStartRewards();
    return due && *due < today_;
}

void RewardDayInfoStorage::SetNextGroupNumber() {
    const int groups = Data::DailyGifts() ? Data::DailyGifts()->numberGroups : 1;
    const int group = GroupNumber();
    // The last group is followed by group 1; without data the count is 1, so the result is 1.
    SetGroupNumber(group >= groups ? 1 : group + 1);
}

void RewardDayInfoStorage::SetNextDay() {
    const int day = DayNumber();
    // In a seven-day group, day 6 becomes 7, and day 7 becomes day 1 of the next group.
    if (day != GroupLength()) {
        SetDayNumber(day + 1);
        return;
    }
    SetDayNumber(1);
    SetNextGroupNumber();
}

void RewardDayInfoStorage::StartOverGroup() {
    SetDayNumber(1);
    SetNextGroupNumber();
}

void RewardDayInfoStorage::SetDateStartRewards() {
    const int day = DayNumber();
    // Call this before SetNextDay. Days in between leave the start alone, since the growing day
    // number already moves the due date.
    if (day == 1) {
        SetDateStartRewards(today_);
    } else if (day == GroupLength()) {
        // The run's start moves so that the next group's first day, number 1 again, falls tomorrow.
        SetDateStartRewards(today_ + SecondsInDay);
    }
}

// Meant for a run about to stand at day 1, whose due date is the start itself.
void RewardDayInfoStorage::SetNextDateStartRewards() { SetDateStartRewards(today_ + SecondsInDay); }

void RewardDayInfoStorage::SetContinueDateStartRewards() {
    // On day 3 the start becomes today minus two days, and the two days added back by
    // DateStartRewards make the gift due today.
    SetDateStartRewards(today_ + static_cast<std::int64_t>(1 - DayNumber()) * SecondsInDay);
}

std::string RewardDayInfoStorage::GetFirebaseComplexDescription() {
    json::Value description = json::Value::Dictionary();
    description.Set(json::Value(std::string("day")), json::Value(DayNumber()));
    description.Set(json::Value(std::string("week")), json::Value(GroupNumber()));
    return json::Json::Serialize(description);
}

int RewardDayInfoStorage::GroupLength() { return static_cast<int>(GetNowRewardGroup().size()); }

}  // namespace game
