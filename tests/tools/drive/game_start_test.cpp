// The whole game under the driver, as a player starts it: the first state it opens with, and what it keeps after
// going to the background and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"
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

// A warning is reported with the log's errors, once, and does not fail the run as an error would.
TEST(GameStart, TheLogReportsAWarningOnceWithoutFailingTheRun) {
    DrivenGame game;
    game.Execute("run 0.1");
    game.Execute("log");
    engine::log::Warning("test", "something to look at");
    EXPECT_EQ(game.Execute("log")["warnings"], nlohmann::json::array({"test: something to look at"}));
    EXPECT_EQ(game.Execute("log")["warnings"], nlohmann::json::array());
    EXPECT_FALSE(game.failed());
}

TEST(GameStart, OnceTheOfferWasClosedTheGameOpensInTheHangarAndNotesItsTimeAway) {
    const auto answers =
        Play({"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int", "run 1",
              "state", "background 30", "pref app_pause_timestamp", "run 0.5", "state", "pref app_first_start"});
    EXPECT_EQ(answers[3]["state"], "HangarMain");
    EXPECT_EQ(answers[5]["value"], std::to_string(1767225601)) << "the device time on leaving, in Unix seconds";
    EXPECT_EQ(answers[7]["state"], "HangarMain");
    EXPECT_TRUE(answers[8]["value"].is_null()) << "a closed offer ends the first starts";
}

// The milliseconds that the start's log says touches were held back before its first screen took input.
std::optional<int> TouchesHeldBeforeTheFirstScreenTookInput() {
    const std::regex said("first screen takes input .* touches were held back for ([0-9]+) ms");
    std::optional<int> held;
    for (const auto& line : testsupport::LoggedLines()) {
        if (std::smatch found; std::regex_search(line.message, found, said)) held = std::stoi(found[1]);
    }
    return held;
}

// The start tells apart the moment that the garage holds touches back as it opens (a tenth of a second, on the
// driver's frames of 1/60 s the frame that reaches it and the one that lets go) from the game's own work; the weekly
// offer of a first start holds nothing back.
TEST(GameStart, ItsLogTellsHowLongTouchesWereHeldBackBeforeTheFirstScreenTookInput) {
    Play({"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int", "run 1"});
    const std::optional<int> garage = TouchesHeldBeforeTheFirstScreenTookInput();
    ASSERT_TRUE(garage.has_value());
    EXPECT_GE(*garage, 100);
    EXPECT_LE(*garage, 134);
    Play({"run 1"});
    EXPECT_EQ(TouchesHeldBeforeTheFirstScreenTookInput(), 0);
}

// The values of one user property that the analytics noted in the data folder, oldest first.
std::vector<std::string> UserProperty(const std::filesystem::path& dataFolder, const std::string& name) {
    std::vector<std::string> values;
    std::ifstream events(dataFolder / "events.jsonl");
    for (std::string line; std::getline(events, line);) {
        const auto entry = nlohmann::json::parse(line);
        if (entry.value("kind", "") == "user_property" && entry.value("name", "") == name) {
            values.push_back(entry["value"]);
        }
    }
    return values;
}

// Until the offer is closed every start counts as the first; after that the days in the game count on the device's
// clock from the first start's date, which stays as it was.
TEST(GameStart, TheDaysInTheGameCountOnTheDevicesClockFromTheFirstStart) {
    testsupport::TemporaryFolder data;
    // Noon in Greenwich: New Year's Day in the time zones of most of the world.
    const std::int64_t noon = DrivenGame::kNewYearsDay2026 + 12 * 3600;
    nlohmann::json firstStart;
    {
        DrivenGame first(data.path(), noon);
        first.Execute("run 1");
        firstStart = first.Execute("pref app_first_start")["value"];
        EXPECT_FALSE(first.failed());
    }
    nlohmann::json log;
    {
        DrivenGame later(data.path(), noon + 3 * 86400 + 2 * 3600);
        later.Execute("pref subscription_buy_popup_closed 1 int");
        later.Execute("run 1");
        EXPECT_EQ(later.Execute("pref app_first_start")["value"], firstStart);
        log = later.Execute("log");
        EXPECT_FALSE(later.failed());
    }
    EXPECT_EQ(UserProperty(data.path(), "app_first_start"), std::vector<std::string>{"20260101"});
    EXPECT_EQ(UserProperty(data.path(), "days_in_game"), (std::vector<std::string>{"0", "3"}));
    for (const auto& event : log["events"]) EXPECT_NE(event["name"], "first_start");
}

// The weekly offer bought in a fresh game: the store has answered, the player subscribes and the test store approves.
nlohmann::json SubscribeOnTheWeeklyOffer() {
    DrivenGame game;
    for (const std::string line : {"store approve", "until popup SubscriptionWeek 5", "run 4.5",
                                   "press SelectedSubscriptionPurchaseBehaviour.Purchase", "run 1"}) {
        EXPECT_EQ(game.Execute(line)["ok"], true) << line;
    }
    const nlohmann::json ends = game.Execute("pref subscription_expiration_ts_weekly")["value"];
    EXPECT_FALSE(game.failed());
    return ends;
}

// Each game of a process starts its module services again, so a purchase in the second one goes through its own
// store manager and test store, not through the first game's, whose host has gone.
TEST(GameStart, ASecondGameInTheSameProcessBuysFromItsOwnStore) {
    EXPECT_FALSE(SubscribeOnTheWeeklyOffer().is_null());
    EXPECT_FALSE(SubscribeOnTheWeeklyOffer().is_null()) << "the second game's purchase is recorded";
}

}  // namespace
}  // namespace drive
