// The driver's race commands on the real game: a race is started from a menu as the play buttons start one, a wrong
// mode, card, location or chapter is named, a race is refused while one runs or under a popup, and play outside one,
// the race's digest counts its steps, and the cars are told where they show.
#include <gtest/gtest.h>

#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

// A start whose online race has a rival joining after the player.
constexpr std::uint64_t kSeedWithALateRival = 3;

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

// A rival still joining an online race is told with the box of the ghost that stands in for its car, and its
// brightness is read over that box: the car that takes the ghost's place stands on the same ground, its middle where
// the ghost's middle stood the frame before (a box moved by its picture's pivot once too often stands half a ghost
// aside).
TEST(DriverRaceCommands, ARivalStillJoiningIsToldWhereItsGhostStands) {
    DrivenGame game(kSeedWithALateRival);
    PlayCases(game, {
                        {"pref subscription_buy_popup_closed 1 int"},
                        {"pref is_complete_main_chain_tutorial 1 int"},
                        {"until state HangarMain 3"},
                        {"race Online", true, "/cars", 4},
                    });
    const auto rectangle = [](const nlohmann::json& box) {
        return std::to_string(box[0].get<int>()) + " " + std::to_string(box[1].get<int>()) + " " +
               std::to_string(box[2].get<int>()) + " " + std::to_string(box[3].get<int>());
    };
    std::string name;
    nlohmann::json ghost, car;
    for (int step = 0; step < 150 && car.is_null(); ++step) {
        game.Execute("run 0.1");
        const auto shown = game.Execute("cars");
        for (const auto& joining : shown["joining"]) {
            if (!name.empty() && joining["name"] != name) continue;
            if (name.empty()) {
                name = joining["name"];
                EXPECT_EQ(game.Execute("brightness car:" + name)["brightness"],
                          game.Execute("brightness " + rectangle(joining["box"]))["brightness"]);
            }
            ghost = joining["box"];
        }
        for (const auto& joined : shown["cars"]) {
            if (!name.empty() && joined["name"] == name) car = joined["box"];
        }
    }
    ASSERT_FALSE(name.empty()) << "a rival joins late";
    ASSERT_FALSE(car.is_null()) << name << " joins";
    const auto middle = [](const nlohmann::json& box) { return box[0].get<double>() + box[2].get<double>() / 2; };
    const auto foot = [](const nlohmann::json& box) { return box[1].get<double>() + box[3].get<double>(); };
    EXPECT_NEAR(middle(ghost), middle(car), car[2].get<double>() / 10) << ghost << " " << car;
    EXPECT_NEAR(foot(ghost), foot(car), car[3].get<double>() / 10) << ghost << " " << car;
}

}  // namespace
}  // namespace drive
