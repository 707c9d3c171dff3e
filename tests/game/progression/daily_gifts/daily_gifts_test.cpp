// The daily-gift calendar: where the row stands after each choice, and the popup played by mouse on the server's
// date, with the device's clock moved and a day missed.
#include "game/progression/daily_gifts/reward_day_info_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/services.h"
#include "game/data/chests/chests_data.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/stats.h"
#include "game/types/game_state.h"
#include "game/ui/hangar_auto_popup_lock.h"
#include "tests/game/support/shipped_content.h"
#include "tests/tools/drive/driven_game.h"

namespace game {
namespace {

constexpr std::int64_t kDay = RewardDayInfoStorage::SecondsInDay;
// 10 March 2026, 15:00 UTC.
constexpr std::int64_t kTenthOfMarch = 1773154800;
constexpr std::int64_t kTenthMidnight = kTenthOfMarch - 15 * 3600;

class RewardDayInfoStorageTest : public testsupport::ShippedContentTest {
protected:
    RewardDayInfoStorageTest() {
        RegisterChestsDataTypes(engine::Types());
        RegisterDailyGiftsDataTypes(engine::Types());
    }

    RewardDayInfoStorage At(std::int64_t now) { return RewardDayInfoStorage(prefs_, now); }
    std::int64_t StoredStart() const { return prefs_.GetLong(RewardDayInfoStorage::DateStartKey, -1); }
};

// The row of the worked example: a first claim, two days missed, then a continue or a start over.
TEST_F(RewardDayInfoStorageTest, TheRowAfterAClaimAMissedDayAndEachChoice) {
    RewardDayInfoStorage first = At(kTenthOfMarch);
    EXPECT_TRUE(first.IsNowDay()) << "nothing claimed yet: day 1 is due at once";
    EXPECT_FALSE(first.HasMoreDayPassed());
    EXPECT_EQ(first.DayNumber(), 1);
    EXPECT_EQ(first.GroupNumber(), 1);
    first.SetDateStartRewards();
    first.SetNextDay();
    EXPECT_EQ(StoredStart(), kTenthMidnight);
    EXPECT_EQ(first.DayNumber(), 2);
    EXPECT_FALSE(At(kTenthOfMarch).IsNowDay()) << "day 2 waits for tomorrow";
    EXPECT_TRUE(At(kTenthOfMarch + kDay).IsNowDay());

    RewardDayInfoStorage late = At(kTenthOfMarch + 3 * kDay);
    ASSERT_TRUE(late.HasMoreDayPassed());
    late.SetContinueDateStartRewards();
    EXPECT_EQ(*late.DateStartRewards(), kTenthMidnight + 3 * kDay) << "the missed day is due today";
    late.SetNextDay();
    EXPECT_TRUE(At(kTenthOfMarch + 4 * kDay).IsNowDay());

    RewardDayInfoStorage again = At(kTenthOfMarch + 6 * kDay);
    ASSERT_TRUE(again.HasMoreDayPassed());
    again.SetNextDateStartRewards();
    again.StartOverGroup();
    EXPECT_EQ(again.DayNumber(), 1);
    EXPECT_EQ(again.GroupNumber(), 2);
    EXPECT_FALSE(At(kTenthOfMarch + 6 * kDay).IsNowDay());
    EXPECT_TRUE(At(kTenthOfMarch + 7 * kDay).IsNowDay()) << "the next group's first day is due the next day";
}

// The last day of a group moves to the next group's first day, due tomorrow; after the last group comes the first.
TEST_F(RewardDayInfoStorageTest, TheLastDayOfTheLastGroupWrapsToTheFirstGroupTomorrow) {
    const int groups = Data::DailyGifts()->numberGroups;
    RewardDayInfoStorage storage = At(kTenthOfMarch);
    storage.SetGroupNumber(groups);
    const int days = static_cast<int>(storage.GetNowRewardGroup().size());
    storage.SetDayNumber(days);
    storage.SetDateStartRewards(kTenthMidnight - (days - 1) * kDay);
    ASSERT_TRUE(storage.IsNowDay());
    storage.SetDateStartRewards();
    storage.SetNextDay();
    EXPECT_EQ(storage.GroupNumber(), 1);
    EXPECT_EQ(storage.DayNumber(), 1);
    EXPECT_TRUE(At(kTenthOfMarch + kDay).IsNowDay());
    EXPECT_FALSE(At(kTenthOfMarch).IsNowDay());
}

TEST_F(RewardDayInfoStorageTest, ADayNumberBeyondTheGroupGivesItsLastDayAndTheReportNamesDayAndWeek) {
    RewardDayInfoStorage storage = At(kTenthOfMarch);
    const auto days = storage.GetNowRewardGroup();
    storage.SetDayNumber(static_cast<int>(days.size()) + 3);
    EXPECT_EQ(storage.GetNowRewardDay(), days.back());
    storage.SetDayNumber(2);
    EXPECT_EQ(storage.GetFirebaseComplexDescription(), R"({"day":2,"week":1})");
}

}  // namespace
}  // namespace game

namespace drive {
namespace {

// A player who has run enough races, back in the main garage, with the lock of the auto-popups open as at a start.
void ReturnToTheGarage() {
    game::Contexts& contexts = game::Contexts::sharedInstance();
    if (!contexts.stats->raceCountEntity()) contexts.stats->CreateEntity().isRaceCount(true);
    contexts.stats->raceCountEntity()->ReplaceInteger(5);
    game::HangarAutoPopupLock::isLocked = false;
    contexts.game->ReplaceGameState(game::GameState::Reward);
}

std::vector<CommandCase> BackInTheGarage() { return {{"run 0.5"}, {"state", true, "/state", "Reward"}}; }

// The one shown item whose path ends with this tail: its text and its rectangle [x, y, w, h].
nlohmann::json ItemOf(DrivenGame& game, const std::string& tail) {
    const nlohmann::json shown = game.Execute("ui");
    nlohmann::json found;
    for (const auto& item : shown["items"]) {
        const std::string path = item.value("path", std::string());
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
            EXPECT_TRUE(found.is_null()) << "two items end with " << tail;
            found = item;
        }
    }
    EXPECT_FALSE(found.is_null()) << "no item ends with " << tail;
    return found;
}

// A started game, back from its first races in the main garage.
class DailyGiftsPlayTest : public ::testing::Test {
protected:
    void Start() {
        PlayCases(game_, {{"pref subscription_buy_popup_closed 1 int"},
                          {"pref is_complete_main_chain_tutorial 1 int"},
                          {"until state HangarMain 5"},
                          {"run 1"}});
        Return();
    }
    // Back in the garage from the rewards screen, as after a race, when the auto-popups may show again.
    void Return() {
        ReturnToTheGarage();
        PlayCases(game_, BackInTheGarage());
        game::Contexts::sharedInstance().game->ReplaceGameState(game::GameState::HangarMain);
    }

    DrivenGame game_;
};

// Day 1 is claimed by mouse: the coins arrive once the server has confirmed the date, and the row moves on. Two days
// later the continue form shows the missed day; the paid continue gives day 2, and day 3 is due the next day.
TEST_F(DailyGiftsPlayTest, AClaimThenAMissedDayContinuedForGems) {
    Start();
    PlayCases(game_, {{"until control ClaimButton 3"},
                      {"press ClaimButton"},
                      {"run 1"},
                      {"pref daily_gift_day_number", true, "/value", 2},
                      {"pref daily_gifts_given_count", true, "/value", 1},
                      {"pref daily_gift_date_start", true, "/value", std::to_string(DrivenGame::kNewYearsDay2026)},
                      {"pref currency_coins", true, "/value", "500"},
                      {"background 172800"}});
    Return();
    PlayCases(game_, {{"until popup DailyGiftsContinue 3"}, {"until control ContinueGemsButton 3"}, {"run 1"}});
    // The continue costs nothing: its word stands alone under "Continue", in the middle of the button.
    const nlohmann::json button = ItemOf(game_, "ContinueGemsButton");
    const nlohmann::json price = ItemOf(game_, "ContinueGemsButton/PriceRow/Price");
    ASSERT_FALSE(price.is_null());
    EXPECT_EQ(price["text"], "Free");
    const auto middle = [](const nlohmann::json& item) {
        return item["rect"][0].get<double>() + item["rect"][2].get<double>() / 2;
    };
    EXPECT_NEAR(middle(price), middle(button), 2);
    PlayCases(game_,
              {{"press ContinueGemsButton"},
               {"run 1"},
               {"pref daily_gift_day_number", true, "/value", 3},
               {"pref daily_gifts_given_count", true, "/value", 2},
               {"pref daily_gift_date_start", true, "/value", std::to_string(DrivenGame::kNewYearsDay2026 + 86400)},
               {"pref currency_gems", true, "/value", "10"},
               {"state", true, "/state", "HangarMain"}});
}

// The device's clock a day ahead offers the next day's gift, but the server's date refuses the claim: the player is
// told, and nothing moves.
TEST_F(DailyGiftsPlayTest, AClaimOnTheDeviceDateThatTheServerRefusesChangesNothing) {
    Start();
    PlayCases(game_, {{"until control ClaimButton 3"}, {"press ClaimButton"}, {"run 1"}, {"clock 86400"}});
    Return();
    PlayCases(game_, {{"until control ClaimButton 3"},
                      {"press ClaimButton"},
                      {"run 1"},
                      {"state", true, "/popups/0", "Message"},
                      {"pref daily_gift_day_number", true, "/value", 2},
                      {"pref daily_gifts_given_count", true, "/value", 1},
                      {"state", true, "/state", "HangarMain"}});
}

}  // namespace
}  // namespace drive
