// The driver's race commands on the real game: a race is started from a menu as the play buttons start one, a wrong
// mode, card, location or chapter is named, a race is refused while one runs or under a popup, and play outside one,
// the race's digest counts its steps, and the cars are told where they show.
#include <gtest/gtest.h>

#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

TEST(DriverRaceCommands, ARaceStartsFromAMenuWithTheModesFirstRace) {
    DrivenGame game;
    PlayCases(
        game,
        {
            {"run 2"},
            {"cars", true, "/cars", nlohmann::json::array()},
            {"play 1", false, "/error", "play needs a race under way, not the state SubscriptionWeek"},
            {"play 1 fast", false, "/error", "usage: play SECONDS [paced]"},
            {"hash", true, "/steps", 0},
            {"race", false, "/error", "usage: race Default|Online|Boss|Duel|Pursuit [CARD...] [LOCATION] [CHAPTER]"},
            {"race Sideways", false, "/error", "no race mode \"Sideways\": Default, Online, Boss, Duel or Pursuit"},
            {"race Duel Rocket Bogus", false, "/error", "no card \"Bogus\""},
            {"race Boss Hangar", false, "/error", "the map has no Boss race at Hangar"},
            {"race Boss 0", false, "/error", "chapters are counted from 1"},
            {"race Boss 99", false, "/error", "the map has no Boss race in chapter 99"},
            {"race Duel Suburb 2", false, "/error", "the map has no Duel race at Suburb in chapter 2"},
            // The first screen's offer stands over the garage, whose buttons take no tap until it is closed.
            {"race Duel Rocket Shield", false, "/error",
             "a race starts from a menu, not under the SubscriptionWeek popup"},
            {"pref is_complete_main_chain_tutorial 1 int"},
            {"press CloseAllSubscriptionBuyPopupsBehaviour.Close"},
            {"until state HangarMain 3"},
            {"race Duel Rocket Shield", true, "/mode", "Duel"},
            {"entities Game PlayerShell", true, "/entities/0/PlayerShell/value", "BotShell"},
            {"race Default", false, "/error", "a race starts from a menu, not in Start"},
            // The race's digest takes in each fixed step from the race's set-up on.
            {"hash", true, "/steps", 0},
            {"run 1"},
            {"hash", true, "/steps", 60},
            // The player's car and its rival, in the order the race made them.
            {"cars", true, "/cars/0/player", true},
            {"cars", true, "/cars/1/player", false},
        });
}

// A chapter's number takes that chapter's race of the mode.
TEST(DriverRaceCommands, ARaceIsTakenFromTheChapterNamed) {
    DrivenGame game;
    PlayCases(game, {
                        {"pref subscription_buy_popup_closed 1 int"},
                        {"pref is_complete_main_chain_tutorial 1 int"},
                        {"pref is_starter_pack_auto_popup_showed 1 int"},
                        {"until state HangarMain 3"},
                        {"race Boss 3", true, "/mode", "Boss"},
                        {"run 1"},
                        {"entities Car Level", true, "/entities/0/Car/type", "SchoolBus"},
                    });
}

}  // namespace
}  // namespace drive
