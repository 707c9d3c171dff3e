// The garage's popups that open by themselves, in the running game: the question about reminders, asked once after
// enough wins while reminders are off and answered by a yes or a no (or Escape) that the reminders follow, and one
// popup at a time, the one that offers itself waiting for any other to close.
#include "game/garage/popups/hangar_auto_popups.h"
#include "game/ui/hangar_auto_popup_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/game_state.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

// A player past the tutorial with three wins, too few races for the daily gifts, starting in the main garage.
void StartWithThreeWins(DrivenGame& game, const std::vector<CommandCase>& more = {}) {
    PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                     {"pref is_complete_main_chain_tutorial 1 int"},
                     {"pref win_player_count 3 int"}});
    PlayCases(game, more);
    PlayCases(game, {{"until state HangarMain 5"}, {"run 1"}});
}

// Back in the main garage from another screen with the auto-popups' lock open, as after a race, to these popups.
void ReturnToTheGarage(DrivenGame& game, const nlohmann::json& popups = nlohmann::json::array()) {
    game::Contexts& contexts = game::Contexts::sharedInstance();
    game::HangarAutoPopupLock::isLocked = false;
    contexts.game->ReplaceGameState(game::GameState::Reward);
    PlayCases(game, {{"run 0.5"}});
    contexts.game->ReplaceGameState(game::GameState::HangarMain);
    PlayCases(game, {{"run 1"}, {"state", true, "/popups", popups}});
}

// Escape answers the question as its No does: it has no close button for Escape to press.
TEST(HangarAutoPopupsTest, TheRemindersQuestionIsAskedOnceAndItsAnswerHolds) {
    struct Case {
        const char* answer;
        int enabled;
        const char* allowed;
    };
    for (const Case& c : std::vector<Case>{
             {"press YesButton", 1, "[0,1,2,3,4]"}, {"press NoButton", 0, "[]"}, {"key Escape", 0, "[]"}}) {
        SCOPED_TRACE(c.answer);
        DrivenGame game;
        StartWithThreeWins(game);
        PlayCases(game, {{"until popup AllowNotifications 3"},
                         {"state", true, "/popups", {"AllowNotifications"}},
                         {"pref allow_notifications_popup_showed", true, "/value", 1},
                         {"until control NoButton 3"},
                         {c.answer},
                         {"run 1"},
                         {"state", true, "/popups", nlohmann::json::array()},
                         {"pref is_notifications_enabled", true, "/value", c.enabled},
                         {"pref allowed_notifications_types", true, "/value", c.allowed}});
        ReturnToTheGarage(game);
    }
}

// The daily gifts left open, as through a race, are joined by no other popup at any later return, neither by the
// reminders question that is due behind them nor by the next day's gifts once midnight has passed: twenty returns,
// half an hour apart from eight in the evening.
TEST(HangarAutoPopupsTest, APopupLeftOpenIsJoinedByNoOtherWhateverTheClockDoes) {
    DrivenGame game(3, 60, DrivenGame::kNewYearsDay2026 + 20 * 3600);
    PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                     {"pref is_complete_main_chain_tutorial 1 int"},
                     {"pref race_count 2 int"},
                     {"pref win_player_count 3 int"},
                     {"pref is_starter_pack_auto_popup_showed 1 int"},
                     {"until state HangarMain 5"},
                     {"until popup DailyGifts 3"}});
    for (int back = 1; back <= 20; ++back) {
        SCOPED_TRACE("return " + std::to_string(back));
        PlayCases(game, {{"clock 1800"}});
        ReturnToTheGarage(game, {"DailyGifts"});
    }
}

// A popup that the player's return finds standing, here the settings, keeps the one that has come due behind it
// waiting: the reminders question, due since the third win, opens once the settings are closed.
TEST(HangarAutoPopupsTest, ThePopupDueWaitsForTheOneStanding) {
    DrivenGame game;
    PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                     {"pref is_complete_main_chain_tutorial 1 int"},
                     {"pref win_player_count 2 int"},
                     {"until state HangarMain 5"},
                     {"run 1"},
                     {"state", true, "/popups", nlohmann::json::array()},
                     {"press SettingsButton"},
                     {"until popup Settings 3"},
                     {"pref win_player_count 3 int"}});
    ReturnToTheGarage(game, {"Settings"});
    PlayCases(game, {{"pref allow_notifications_popup_showed", true, "/value", nullptr},
                     {"press PopupCloseButtonBehaviour.ClosePopup"},
                     {"until popup AllowNotifications 3"},
                     {"state", true, "/popups", {"AllowNotifications"}}});
}

TEST(HangarAutoPopupsTest, ThePlayerWithRemindersOnIsNotAsked) {
    DrivenGame game;
    StartWithThreeWins(game, {{"pref is_notifications_enabled 1 int"}});
    PlayCases(game, {{"state", true, "/popups", nlohmann::json::array()},
                     {"pref allow_notifications_popup_showed", true, "/value", nullptr}});
}

}  // namespace
}  // namespace drive
