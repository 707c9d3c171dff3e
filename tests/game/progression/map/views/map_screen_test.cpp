// The map screen on the real game and its content: a player past the first lessons opens the map from the garage,
// opens the first chapter, chooses a race and starts it from the side panel.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/views/engine_view_prefab_loader.h"
#include "game/core/views/view_service.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/types/race_start_sequence_element.h"
#include "tests/support/logged_errors.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

class MapScreenTest : public ::testing::Test {
protected:
    // A player whose lessons are over: the week's offer closed before and every tutorial of the main chain done, so
    // that the game opens on the garage, and the Mine they left in the car; then the map opened from there by the
    // garage's Race button. `prefs` are further stored values of the player, as "KEY VALUE TYPE". The map is given
    // `settle` seconds once it is the game's state.
    void OpenMap(const std::vector<std::string>& prefs = {}, double settle = 2) {
        game_ = std::make_unique<DrivenGame>();
        std::vector<CommandCase> lines{{"pref subscription_buy_popup_closed 1 int"},
                                       {"pref is_complete_main_chain_tutorial 1 int"},
                                       {kSlotWithTheTutorialsMine}};
        for (const std::string& pref : prefs) lines.push_back({"pref " + pref});
        PlayCases(*game_, lines);
        PlayCases(*game_, {{"until state HangarMain 5"},
                           {"until control HangarButtonsBehaviour.ShowMap 3"},
                           {"press HangarButtonsBehaviour.ShowMap"},
                           {"until state Map 5"}});
        if (settle > 0) PlayCases(*game_, {{"run " + std::to_string(settle)}});
        PlayCases(*game_, {{"state", true, "/screen", "Map"}});
    }

    nlohmann::json Entities(const std::string& line) { return game_->Execute(line)["entities"]; }

    // The text shown by the visible control whose path ends with `tail`, or "(none)".
    std::string ShownText(const std::string& tail) {
        const nlohmann::json shown = game_->Execute("ui");
        for (const auto& item : shown["items"]) {
            if (item["path"].get<std::string>().ends_with(tail)) return item.value("text", std::string());
        }
        return "(none)";
    }

    std::unique_ptr<DrivenGame> game_;
};

TEST_F(MapScreenTest, TheFirstChapterOpensItsRacesAndTheSidePanelStartsOne) {
    OpenMap();
    // Eight chapters and the champions' chapter; only the first is open, and while the newcomer's lesson on the map is
    // still to come, the first visit of the run chooses none, so that the lesson leads the way to it.
    ASSERT_EQ(Entities("entities Map Chapter").size(), 9u);
    EXPECT_EQ(Entities("entities Map Unavailable").size(), 8u);
    EXPECT_EQ(Entities("entities Map Selected").size(), 0u);
    EXPECT_EQ(Entities("entities Map MapScrolled").size(), 1u) << "the opening move has ended";

    PlayCases(*game_, {{"press ChapterSelectBehaviour.SelectButton_OnClick"}, {"run 1.5"}});
    const auto markers = Entities("entities Map Marker");
    ASSERT_EQ(markers.size(), 3u) << "chapter 1 has three race groups";
    for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i]["MarkerActive"]["index"], i);

    PlayCases(*game_, {{"press MarkerSelectBehaviour.SelectButton_OnClick"}, {"run 1.5"}});
    EXPECT_EQ(Entities("entities Map ViewOverride").size(), 1u) << "one side panel for the chosen race";
    EXPECT_EQ(Entities("entities Slot MapHandler").size(), 3u) << "the garage's three slots";
    EXPECT_EQ(Entities("entities Car SlotHandler").size(), 1u) << "the active slot's car";
    // The start's checks pass one a frame, the fuel is taken, and the race starts behind the curtain.
    PlayCases(*game_, {{"entities Meta FuelWhole", true, "/entities/0/Integer/value", 10},
                       {"press RaceStartButtonBehaviour.StartButton_OnClick"},
                       {"run 0.2"},
                       {"entities Meta FuelWhole", true, "/entities/0/Integer/value", 9},
                       {"until state Start 3"},
                       {"log", true, "/errors", nlohmann::json::array()}});
}

// A start's step that fails, in the shipped game's own frames, ends its start with its fault logged and the game goes
// on: the frame's error boundary keeps the player on the map, and the side panel's RACE! then starts the race.
TEST_F(MapScreenTest, AFailingStartIsLoggedAndTheNextRaceStarts) {
    class FailingStep final : public game::IRaceStartSequenceElement {
    public:
        void Run(const game::RaceData&) override { throw std::runtime_error("the step fails"); }
    };
    OpenMap();
    PlayCases(*game_, {{"press ChapterSelectBehaviour.SelectButton_OnClick"},
                       {"run 1.5"},
                       {"press MarkerSelectBehaviour.SelectButton_OnClick"},
                       {"run 1.5"}});
    game::MapContext& map = *game::Contexts::sharedInstance().map;
    static const game::RaceData race;
    game::MapEntity& start =
        map.SetStartSequence(std::make_shared<std::vector<std::shared_ptr<game::IRaceStartSequenceElement>>>(
            std::vector<std::shared_ptr<game::IRaceStartSequenceElement>>{std::make_shared<FailingStep>()}));
    start.AddOrder(0);
    start.AddRaceData(&race);
    const testsupport::ExpectedError fault("the step fails");
    PlayCases(*game_,
              {{"expect-error \"the step fails\""},
               {"run 0.5"},
               {"state", true, "/state", "Map"},
               {"entities Map StartSequence", true, "/entities", nlohmann::json::array()},
               {"press RaceStartButtonBehaviour.StartButton_OnClick"},
               {"until state Start 3"},
               {"entities Meta FuelWhole", true, "/entities/0/Integer/value", 9},
               {"log", true, "/errors", nlohmann::json::array({"game::GameController.OnUpdate: the step fails"})}});
}

// A player who has been through the map's lesson, in this run or an earlier one, finds the chapter they are in open
// with its races on the first visit of a run, as they left it.
TEST_F(MapScreenTest, AReturningPlayerFindsTheCurrentChapterOpen) {
    OpenMap({"is_tutorial_complete_map 1 int"});
    const auto selected = Entities("entities Map Selected");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]["Integer"]["value"], 1);
    EXPECT_EQ(Entities("entities Map Marker").size(), 3u) << "chapter 1's three race groups";
    PlayCases(*game_, {{"log", true, "/errors", nlohmann::json::array()}});
}

// The chapter's boss stays shut until its other races are won: its side panel opens on the locked marker, but the
// greyed play button starts nothing: no start begins, so none of its checks asks anything and no fuel is taken. The
// tap says instead what opens the boss: the chapter's four other races, two in each of its groups, are still to win.
TEST_F(MapScreenTest, ALockedBossCannotBeStarted) {
    OpenMap();
    PlayCases(*game_, {{"press ChapterSelectBehaviour.SelectButton_OnClick"}, {"run 1.5"}});
    const auto markers = Entities("entities Map Marker");
    std::size_t boss = markers.size();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (markers[i].contains("BossData")) boss = i;
    }
    ASSERT_LT(boss, markers.size());
    ASSERT_TRUE(markers[boss].contains("Unavailable")) << "no race of chapter 1 is won yet";
    PlayCases(*game_, {{"press MarkerSelectBehaviour.SelectButton_OnClick " + std::to_string(boss + 1)}, {"run 1.5"}});
    ASSERT_TRUE(Entities("entities Map Marker")[boss].contains("Selected")) << "the boss's panel is open";

    std::string start;
    const nlohmann::json shown = game_->Execute("ui");
    for (const auto& item : shown["items"]) {
        const std::string path = item["path"].get<std::string>();
        if (path.ends_with("/Start")) start = path;
    }
    ASSERT_FALSE(start.empty()) << "the panel shows its play button";
    PlayCases(*game_, {{"press " + start, false},
                       {"press LockedRaceHintBehaviour.LockedTap_OnClick"},
                       {"run 0.5"},
                       {"state", true, "/state", "Map"},
                       {"state", true, "/popups", nlohmann::json::array()},
                       {"entities Map StartSequence", true, "/entities", nlohmann::json::array()},
                       {"entities Meta FuelWhole", true, "/entities/0/Integer/value", 10},
                       {"log", true, "/errors", nlohmann::json::array()}});
    EXPECT_EQ(ShownText("Bubble/Body/Words"), "Win 4 more races of this chapter to face the boss");
}

}  // namespace
}  // namespace drive

namespace drive {
namespace {

// With every race of chapter 1 won, the next visit to the map reveals chapter 2: chapter 1 shrinks and comes back won,
// the map moves to chapter 2, which shrinks away locked and comes back open; touches wait throughout, and the chapter
// shown is stored as 2.
TEST_F(MapScreenTest, WinningEveryRaceOfAChapterRevealsTheNextOnTheNextVisit) {
    std::vector<std::string> won;
    for (const char* race : {"c1_plain_1", "c1_plain_2", "c1_duel", "c1_pursuit", "c1_boss"}) {
        won.push_back(std::string("race_finished_") + race + " 1 int");
    }
    OpenMap(won);
    PlayCases(*game_, {{"pref chapter_number", true, "/value", 2}, {"run 3"}});
    EXPECT_EQ(Entities("entities Map Unavailable").size(), 7u) << "chapters 3 to 8 and the champions'";
    const auto chapters = Entities("entities Map Chapter");
    ASSERT_GE(chapters.size(), 2u);
    EXPECT_TRUE(chapters[0].contains("Finished"));
    EXPECT_FALSE(chapters[1].contains("Unavailable"));
    EXPECT_EQ(Entities("entities Map ScaleState").size(), 0u) << "the reveal has ended";
    EXPECT_EQ(Entities("entities Ui BlockUserTouch").size(), 0u) << "touches are free again";
    PlayCases(*game_, {{"log", true, "/errors", nlohmann::json::array()}});
}

// The stored chapter the last and all its races won: every chapter is done. `shown` is the champion cycle last shown
// on the map, `reached` the one the player is in.
std::vector<std::string> EveryChapterWon(int shown, int reached) {
    std::vector<std::string> prefs{"chapter_number 8 int",
                                   "actual_chapter_champion_number " + std::to_string(shown) + " int",
                                   "chapter_champion_number " + std::to_string(reached) + " int"};
    for (const char* race : {"c8_plain_1", "c8_plain_2", "c8_duel", "c8_pursuit", "c8_boss"}) {
        prefs.push_back(std::string("race_finished_") + race + " 1 int");
    }
    return prefs;
}

// With every chapter won, the next visit reveals the champions' chapter, once: chapter 8 shrinks and comes back won,
// the map moves to the champions' chapter, which shrinks away locked and comes back open, numbered 1; touches wait
// throughout, and the first cycle is stored as shown, so that the next visit plays nothing.
TEST_F(MapScreenTest, WinningTheLastChapterRevealsTheChampionsChapter) {
    OpenMap(EveryChapterWon(0, 1), 0.5);
    EXPECT_EQ(Entities("entities Ui BlockUserTouch").size(), 1u) << "touches wait while chapter 8 shrinks";
    EXPECT_EQ(Entities("entities Map ScaleState").size(), 2u) << "chapter 8 and the champions' chapter take part";
    PlayCases(*game_, {{"pref actual_chapter_champion_number", true, "/value", 1}, {"run 4"}});
    const auto champion = Entities("entities Map Champion");
    ASSERT_EQ(champion.size(), 1u);
    EXPECT_FALSE(champion[0].contains("Unavailable"));
    EXPECT_EQ(champion[0]["Integer"]["value"], 1);
    EXPECT_EQ(Entities("entities Map Finished").size(), 8u);
    EXPECT_EQ(Entities("entities Map ScaleState").size(), 0u) << "the reveal has ended";
    EXPECT_EQ(Entities("entities Ui BlockUserTouch").size(), 0u) << "touches are free again";
    PlayCases(*game_, {{"log", true, "/errors", nlohmann::json::array()}});
}

// A champion Boss won raises the cycle: the next visit bounces the champions' chapter, and its number turns to the new
// cycle as the bounce ends. Touches wait until then: they came free as the map's move to the chapter ended, 0.4 s
// before the bounce did, when a tap on the chapter still numbered 1 opened the first cycle's races.
TEST_F(MapScreenTest, ANewChampionCycleBouncesTheChapterAndHoldsTouchesUntilItsNumberTurns) {
    OpenMap(EveryChapterWon(1, 2), 0);
    const auto number = [this] { return Entities("entities Map Champion")[0]["Integer"]["value"].get<int>(); };
    ASSERT_EQ(number(), 1);
    double waited = 0;
    while (number() == 1 && waited < 3) {
        ASSERT_EQ(Entities("entities Ui BlockUserTouch").size(), 1u) << "touches came free after " << waited << " s";
        PlayCases(*game_, {{"run 0.05"}});
        waited += 0.05;
    }
    EXPECT_EQ(number(), 2);
    EXPECT_GT(waited, 0.8) << "the bounce takes its waits and both its swings";
    PlayCases(*game_, {{"run 0.1"}});
    EXPECT_EQ(ShownText("champion_active/TapSpot/Medallion/Number"), "2");
    EXPECT_EQ(Entities("entities Ui BlockUserTouch").size(), 0u);
    EXPECT_EQ(Entities("entities Map ScaleState").size(), 0u);
    PlayCases(*game_, {{"pref actual_chapter_champion_number", true, "/value", 2},
                       {"log", true, "/errors", nlohmann::json::array()}});
}

// The reveal readies the look that the new chapter takes, chapter 2's open castle, which the player has never seen, as
// it begins: so the castle shows the moment it comes back open, where its first drawing left its place on the map
// empty on a busy machine. Half a second in, while chapter 1 still shrinks, the look is loaded with its art.
TEST_F(MapScreenTest, ARevealReadiesTheNewChaptersLookAsItBegins) {
    game_ = std::make_unique<DrivenGame>();
    std::vector<CommandCase> lines{{"pref subscription_buy_popup_closed 1 int"},
                                   {"pref is_complete_main_chain_tutorial 1 int"},
                                   {kSlotWithTheTutorialsMine}};
    for (const char* race : {"c1_plain_1", "c1_plain_2", "c1_duel", "c1_pursuit", "c1_boss"}) {
        lines.push_back({std::string("pref race_finished_") + race + " 1 int"});
    }
    PlayCases(*game_, lines);
    PlayCases(*game_, {{"until state HangarMain 5"},
                       {"until control HangarButtonsBehaviour.ShowMap 3"},
                       {"press HangarButtonsBehaviour.ShowMap"},
                       {"until state Map 5"},
                       {"run 0.5"},
                       {"entities Map ScaleState", true, "/count", 2}});
    const game::ViewServices* running = game::GameController::RunningGame();
    ASSERT_NE(running, nullptr);
    auto& loader = dynamic_cast<game::EngineViewPrefabLoader&>(running->services.viewService()->viewPreloader());
    EXPECT_TRUE(loader.IsCached("GUI/Screens/Map/Chapter/GUI_Screens_Map_Chapter_active_end"));
    EXPECT_TRUE(loader.IsCached("GUI/Screens/Map/Chapter/GUI_Screens_Map_Chapter_finished_end"));
}

// The fuel offer from the map's counter, with 3 units of 10 in the tank and `gems` gems: a video brings the tuning's
// fixed amount (no race is chosen), gems fill the tank at 2 a unit. Short of gems the gem mini bank opens instead;
// with enough, the tank fills, the gems are taken and the offer closes.
class MapFuelOfferTest : public MapScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapFuelOfferTest, RefillsForGemsOrOpensTheMiniBank) {
    const int gems = GetParam();
    OpenMap({"fuel_validated_amount 3 real", "currency_gems " + std::to_string(gems) + " text"});
    PlayCases(*game_,
              {{"press FuelCounterBehaviour.FuelButton_OnClick"}, {"run 1"}, {"state", true, "/popups/0", "Fuel"}});
    EXPECT_EQ(ShownText("ForVideo/Fuel"), "2");
    EXPECT_EQ(ShownText("ForGems/Fuel"), "7");
    EXPECT_EQ(ShownText("ForGems/Price"), "14");

    PlayCases(*game_, {{"press PopupFuelGemsButtonBehaviour.GemsButton_OnClick"}, {"run 1.5"}});
    const std::string popups = game_->Execute("state")["popups"].dump();
    if (gems < 14) {
        EXPECT_NE(popups.find("Bank"), std::string::npos) << popups;
        PlayCases(*game_, {{"entities Meta FuelWhole", true, "/entities/0/Integer/value", 3}});
    } else {
        EXPECT_EQ(popups, "[]");
        PlayCases(*game_, {{"entities Meta FuelWhole", true, "/entities/0/Integer/value", 10},
                           {"entities Meta Gems", true, "/entities/0/Long/value", gems - 14}});
    }
}

INSTANTIATE_TEST_SUITE_P(Gems, MapFuelOfferTest, ::testing::Values(5, 100));

// From the second chapter on, the online races have a marker among the chapter's races. With `wins` map races won it
// is locked and counts the wins still to come until the sixth; then its tap brings the online race's side panel.
class MapOnlineEntryTest : public MapScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapOnlineEntryTest, WaitsForTheSixthMapWinThenOpensTheOnlineRace) {
    const int wins = GetParam();
    std::vector<std::string> prefs{"chapter_number 2 int", "total_finished_races " + std::to_string(wins) + " int"};
    for (const char* race : {"c1_plain_1", "c1_plain_2", "c1_duel", "c1_pursuit", "c1_boss"}) {
        prefs.push_back(std::string("race_finished_") + race + " 1 int");
    }
    OpenMap(prefs);
    PlayCases(*game_, {{"press ChapterSelectBehaviour.SelectButton_OnClick"},
                       {"run 1.5"},
                       {"entities Map Selected", true, "/entities/0/Integer/value", 2}});
    const auto markers = Entities("entities Map Marker");
    ASSERT_EQ(markers.size(), 4u) << "chapter 2's three race groups, then the online races";
    if (wins < 6) {
        EXPECT_TRUE(markers[3].contains("Unavailable"));
        EXPECT_EQ(ShownText("WinsToCome/Count"), std::to_string(6 - wins));
        EXPECT_EQ(ShownText("OnlineRaces"), "(none)") << "the open pin waits for the sixth win";
        return;
    }
    EXPECT_FALSE(markers[3].contains("Unavailable"));
    EXPECT_EQ(ShownText("WinsToCome/Count"), "(none)");
    PlayCases(*game_, {{"press OnlineRaces"}, {"run 1.5"}});
    ASSERT_EQ(Entities("entities Map ViewOverride").size(), 1u) << "the online race's side panel";
    EXPECT_EQ(ShownText("FuelCost/Cost"), "(none)") << "an online race takes no fuel";
    PlayCases(*game_, {{"log", true, "/errors", nlohmann::json::array()}});
}

INSTANTIATE_TEST_SUITE_P(Wins, MapOnlineEntryTest, ::testing::Values(5, 6));

}  // namespace
}  // namespace drive
