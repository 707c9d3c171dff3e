// The whole game under the driver, as a player starts it: the first state it opens with, and what it keeps after
// going to the background and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

// Plays the lines in a fresh data folder and returns each answer.
std::vector<nlohmann::json> Play(const std::vector<std::string>& script) {
    DrivenGame game;
    std::vector<nlohmann::json> answers;
    for (const auto& line : script) answers.push_back(game.Execute(line));
    EXPECT_FALSE(game.failed());
    return answers;
}

TEST(GameStart, AFirstStartOpensWithTheSubscriptionOfferAndNotesTheFirstStart) {
    const auto answers = Play({"state", "run 1", "state", "pref app_first_start", "log"});
    EXPECT_TRUE(answers[0]["state"].is_null()) << "no state before the modules are up";
    EXPECT_EQ(answers[2]["state"], "SubscriptionWeek");
    EXPECT_TRUE(answers[3]["value"].is_string()) << "the first start's date is stored";
    EXPECT_TRUE(answers[4]["errors"].empty());
}

TEST(GameStart, OnceTheOfferWasClosedTheGameOpensInTheHangarAndNotesItsTimeAway) {
    const auto answers = Play({"pref subscription_buy_popup_closed 1", "pref is_complete_main_chain_tutorial 1",
                               "run 1", "state", "background 30", "pref app_pause_timestamp", "run 0.5", "state",
                               "pref app_first_start"});
    EXPECT_EQ(answers[3]["state"], "HangarMain");
    EXPECT_EQ(answers[5]["value"], std::to_string(1767225601)) << "the device time on leaving, in Unix seconds";
    EXPECT_EQ(answers[7]["state"], "HangarMain");
    EXPECT_TRUE(answers[8]["value"].is_null()) << "a closed offer ends the first starts";
}

}  // namespace
}  // namespace drive
