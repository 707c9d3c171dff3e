#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/host.h"
#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/window_shapes.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

struct Replay {
    std::string picture;  // the PNG the play ended on
    std::string answers;  // the answers, one a line
};

// Plays the same script on the real game and content, in a fresh data folder, and keeps what it answered and showed.
// The games of one run share the process, as the tests' games do: each starts from nothing.
Replay Play(std::uint64_t seed, const std::vector<std::string>& script) {
    const testsupport::TemporaryFolder folder;
    const auto picture = folder.path() / "picture.png";
    Replay replay;
    {
        DrivenGame game(seed);
        for (const auto& line : script) replay.answers += game.Execute(line).dump() + '\n';
        EXPECT_EQ(game.Execute("shot " + picture.string())["ok"], true);
        EXPECT_FALSE(game.failed()) << replay.answers;
    }
    std::ifstream shown(picture, std::ios::binary);
    replay.picture.assign(std::istreambuf_iterator<char>(shown), {});
    return replay;
}

TEST(Replay, TheSameSeedAndInputGiveTheSameFrames) {
    const std::vector<std::string> script = {"run 0.5", "monkey 6", "tap 640 360", "drag 100 600 900 200",
                                             "run 1.5", "state"};
    const Replay first = Play(7, script);
    const Replay second = Play(7, script);
    EXPECT_EQ(first.answers, second.answers);
    ASSERT_FALSE(first.picture.empty());
    EXPECT_EQ(first.picture, second.picture);
    // Another seed waits other times between the monkey's moves, so the game is at another frame when asked.
    EXPECT_NE(first.answers, Play(8, script).answers);
}

// Runs the lines that start a race, each of which must pass, and has the driver play the race to the player's
// result, as the cards light or at the pace given; its answer holds the race's digest.
nlohmann::json PlayRace(DrivenGame& game, const std::vector<std::string>& start, const std::string& pace = "") {
    for (const std::string& line : start) EXPECT_EQ(game.Execute(line)["ok"], true) << line;
    const nlohmann::json answer = game.Execute("play 240 " + pace);
    EXPECT_EQ(answer["ok"], true) << answer;
    EXPECT_FALSE(game.failed());
    return answer;
}

// A returning player's online race, with the player's own cards or with the deck given.
nlohmann::json PlayOnlineRace(std::uint64_t seed, int frameRate, const std::string& deck = "",
                              const std::string& pace = "") {
    DrivenGame game(seed, frameRate);
    return PlayRace(game,
                    {"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int",
                     "until state HangarMain 3", "race Online " + deck},
                    pace);
}

// The race runs in fixed steps of 1/60 s, with its views bound and its events heard after each of them, so a seed
// and the player's input give one race however many frames are drawn. The digest is kept: a change that moves the
// race shows here, and is taken in knowingly.
TEST(Replay, ARaceIsTheSameRaceAtSixtyAndThirtyFramesASecond) {
    const nlohmann::json first = PlayOnlineRace(5, 60);
    EXPECT_EQ(first["hash"], "964282e1adbca5c3") << first;
    EXPECT_EQ(first["steps"], 2724);
    EXPECT_GT(first["uses"]["bots"].get<int>(), 0);
    EXPECT_EQ(PlayOnlineRace(5, 60)["hash"], first["hash"]);
    EXPECT_EQ(PlayOnlineRace(5, 30)["hash"], first["hash"]);
    EXPECT_NE(PlayOnlineRace(6, 60)["hash"], first["hash"]);
}

// A returning player's first pursuit, in a window of the size given.
nlohmann::json PlayPursuit(desktop::WindowSize size) {
    DrivenGame game(1, 60, DrivenGame::kNewYearsDay2026, size);
    return PlayRace(game,
                    {"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int",
                     "pref pursuit_tutorial_shown 1 int", "until state HangarMain 3", "race Pursuit Rocket Shield"});
}

// The window's shape never moves the race: what is off screen, where arriving police cars stand and where a falling
// rocket waits are read from the widest window's picture, whatever the window shows. A 4:3 and a 21:9 window play the
// pursuit that a 16:9 window plays, hit for hit, where each shape once took damage of its own.
TEST(Replay, APursuitIsTheSameRaceInWindowsOfEveryShape) {
    const nlohmann::json wide = PlayPursuit({1280, 720});
    EXPECT_GT(wide["damage"].get<double>(), 0) << wide;
    EXPECT_EQ(PlayPursuit({1024, 768}), wide);
    EXPECT_EQ(PlayPursuit({2560, 1080}), wide);
}

// The game's scene gives the rules' camera the main camera's lens, taken as the rules' camera is made, and the widest
// window's shape, so that what any window shows lies in its picture.
TEST(Replay, TheRulesCameraSeesThroughTheMainCamerasLens) {
    DrivenGame game;
    ASSERT_EQ(game.Execute("until state SubscriptionWeek 5")["ok"], true);
    const engine::World& world = game.host().world();
    const engine::Node* mainNode = world.Find("GameScene/MainCamera");
    const engine::Node* rulesNode = world.Find("GameScene/RulesCamera");
    ASSERT_TRUE(mainNode && rulesNode);
    const auto* main = mainNode->GetScript<engine::CameraView>();
    const auto* rules = rulesNode->GetScript<engine::CameraView>();
    ASSERT_TRUE(main && rules);
    EXPECT_EQ(rules->fieldOfView(), main->fieldOfView());
    EXPECT_EQ(rules->nearPlane(), main->nearPlane());
    EXPECT_EQ(rules->farPlane(), main->farPlane());
    EXPECT_EQ(rules->aspect(), game::WidestWindowAspect);
    EXPECT_FALSE(rules->isMain());
}

// A player at a person's pace waits 1.5 s and more before each card, counted in the race's steps: he plays fewer cards
// a second than one who plays each as it lights, and his race is one race at either frame rate.
TEST(Replay, ARaceAtAPersonsPaceIsTheSameRaceAtSixtyAndThirtyFramesASecond) {
    const nlohmann::json paced = PlayOnlineRace(5, 60, "", "paced");
    const nlohmann::json asLit = PlayOnlineRace(5, 60);
    const auto perStep = [](const nlohmann::json& race) {
        return race["uses"]["player"].get<double>() / race["steps"].get<double>();
    };
    EXPECT_GT(paced["uses"]["player"].get<int>(), 0) << paced;
    EXPECT_LT(perStep(paced), perStep(asLit)) << paced << asLit;
    EXPECT_EQ(PlayOnlineRace(5, 30, "", "paced")["hash"], paced["hash"]);
}

// A returning player's online race 12 s in, where the lines given run before it is played to the result; answers what
// they answered, then what the play did.
std::vector<nlohmann::json> PlayOnlineRaceAfter(const std::vector<std::string>& midRace) {
    DrivenGame game(3);
    std::vector<std::string> lines = {"pref subscription_buy_popup_closed 1 int",
                                      "pref is_complete_main_chain_tutorial 1 int", "until state HangarMain 3",
                                      "race Online", "run 12"};
    lines.insert(lines.end(), midRace.begin(), midRace.end());
    lines.push_back("play 240");
    std::vector<nlohmann::json> answers;
    for (const std::string& line : lines) {
        answers.push_back(game.Execute(line));
        EXPECT_EQ(answers.back()["ok"], true) << line << ": " << answers.back();
    }
    EXPECT_FALSE(game.failed());
    return {answers.end() - static_cast<std::ptrdiff_t>(midRace.size()) - 1, answers.end()};
}

// The player's pause stands the race: not a step runs while the panel is out, neither a tap on a card nor its key
// plays it, and once resumed the race goes on from where it stood and ends as the race that was never paused. Escape
// presses the pause button, and then the way back once the panel is in.
TEST(Replay, APauseOfAnyLengthLeavesTheRaceAsItWas) {
    const nlohmann::json unpaused = PlayOnlineRaceAfter({"run 0.05"}).back();
    EXPECT_EQ(PlayOnlineRaceAfter({"key Escape", "run 1", "key Escape"}).back()["hash"], unpaused["hash"]);
    const std::vector<nlohmann::json> paused =
        PlayOnlineRaceAfter({"key Escape", "hash", "run 60", "tap 705 633", "key 1", "hash", "key Escape"});
    EXPECT_EQ(paused[1], paused[5]);
    EXPECT_EQ(paused.back()["hash"], unpaused["hash"]);
    EXPECT_EQ(paused.back()["steps"], unpaused["steps"]);
    EXPECT_EQ(paused.back()["uses"], unpaused["uses"]);
}

// A Sorrelwind race: a player of the fourth league, whose car carries the Mine that the tutorial put into its card
// place, starts it from the garage's mini-event button at ten in the morning (UTC), when that event runs, and the
// driver plays it to the player's result.
nlohmann::json PlaySorrelwindRace(int frameRate) {
    DrivenGame game(5, frameRate, DrivenGame::kNewYearsDay2026 + 10 * 3600);
    return PlayRace(game,
                    {"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int",
                     kSlotWithTheTutorialsMine, "pref is_starter_pack_auto_popup_showed 1 int",
                     "pref first_show_change_name_key 0 int", "pref rank 1200 text", "pref max_achieved_rank 1200 int",
                     "pref max_achieved_league 4 int", "until state HangarMain 3", "run 1", "until text Sorrelwind 3",
                     "press ActiveButton", "until popup MiniEvent 3", "press RaceButton", "until state Start 10"});
}

// The wind's gusts wait and blow on the race's steps, drawn from the race's own draws, so the wind pushes the cars
// alike at either frame rate.
TEST(Replay, ASorrelwindRaceIsTheSameRaceAtSixtyAndThirtyFramesASecond) {
    const nlohmann::json atSixty = PlaySorrelwindRace(60);
    EXPECT_GT(atSixty.value("steps", 0), 600) << atSixty;  // long enough for gusts to blow
    EXPECT_EQ(PlaySorrelwindRace(30)["hash"], atSixty["hash"]);
}

// Decks of one family of cards each, which together hold all 34 kinds, as the cards' play script races them.
class EveryKindOfCard : public testing::TestWithParam<const char*> {};

// Every kind of card keeps the race one race at either frame rate: what its abilities do runs on the race's steps,
// and their hits, trajectories and timers read no frame's time.
TEST_P(EveryKindOfCard, KeepsTheRaceTheSameAtSixtyAndThirtyFramesASecond) {
    const nlohmann::json atSixty = PlayOnlineRace(5, 60, GetParam());
    EXPECT_GT(atSixty["fired"]["player"].size(), 3u) << atSixty;
    EXPECT_EQ(PlayOnlineRace(5, 30, GetParam())["hash"], atSixty["hash"]);
}
INSTANTIATE_TEST_SUITE_P(Replay, EveryKindOfCard,
                         testing::Values("Rocket SmartRocket RocketSwarm AtomicRocket FrozenRocket",
                                         "AirStrike Grenade ClusterBomb Beacon Harpoon",
                                         "Shield AbsorbingShield HealingShield OverchargedShield Flash",
                                         "Turbo AbsorbingTurbo EnergySpeedUp Overdrive Regeneration",
                                         "Mine Spikes TurboSlam Flamethrower Slowdown",
                                         "Shock ChainStrike Emp SelfDestruction",
                                         "Drone Roll BoomJump Ghost QuickRepair"));

// The nodes that take part in the game: those active in the world, outside the pools. A pool grows to what a race
// needed at once and keeps its spare views for the next race, which is no leak.
std::size_t LiveNodes(const engine::Node& node) {
    if (!node.activeInHierarchy()) return 0;
    std::size_t count = 1;
    for (std::size_t i = 0; i < node.childCount(); ++i) count += LiveNodes(node.child(i));
    return count;
}

std::size_t LiveNodes(const engine::World& world) {
    const engine::Node& persistent = world.persistentRoot();
    std::size_t count = 0;
    for (std::size_t i = 0; i < persistent.childCount(); ++i) {
        if (persistent.child(i).name() != "PoolManager") count += LiveNodes(persistent.child(i));
    }
    for (const std::string& name : world.sceneNames()) {
        if (const engine::Node* scene = world.scene(name)) count += LiveNodes(*scene);
    }
    return count;
}

// Four chests ready to open fill the garage's four places, each shining while the garage is shown.
std::string FullChestPlaces() {
    std::string records;
    for (int slot = 0; slot < 4; ++slot) {
        records += std::string(slot == 0 ? "" : ",") + R"({\"idString\":\"0b6f2d3e-1f4c-4f7a-9a56-2c1b8e0d7a1)" +
                   std::to_string(slot) + R"(\",\"chestType\":\"Common\",\"slotIdx\":)" + std::to_string(slot) +
                   R"(,\"seconds\":0,\"idChestGiver\":\"Data/Chests/Givers/Common\",)"
                   R"(\"isChestBoostPopupForced\":false,\"state\":\"Open\",)"
                   R"(\"isTimeValidationRequired\":false})";
    }
    return "pref opening_chests \"[" + records + "]\" text";
}

// The daily missions with the first one done and not yet claimed, so that the missions button shows its badge from
// the start: a mission done during the races changes its number, not what the garage shows.
std::vector<std::string> OneMissionDone() {
    const std::string mission =
        R"({\"count\":{0},\"fullfilledCount\":{1},\"rewardWeights\":[],\"reloadTime\":0,)"
        R"(\"index\":{2},\"reward\":{\"type\":\"Currency\",\"currencyType\":\"Coin\",)"
        R"(\"rarityType\":\"Common\",\"count\":300,\"weight\":1.0},\"missionState\":\"{3}\",)"
        R"(\"gameMode\":\"None\",\"energy\":0.0,\"classType\":\"None\",\"isRandomClass\":false,)"
        R"(\"missionType\":\"{4}\"})";
    const auto entry = [&](int count, int done, int index, const char* state, const char* type) {
        std::string text = mission;
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", std::to_string(count)},
                                          {"{1}", std::to_string(done)},
                                          {"{2}", std::to_string(index)},
                                          {"{3}", state},
                                          {"{4}", type}}) {
            text.replace(text.find(mark), mark.size(), value);
        }
        return text;
    };
    return {"pref saved_missions \"[" + entry(3, 3, 0, "Completed", "EnemyDestroy") + "," +
                entry(1, 0, 1, "Active", "FirstPlace") + "," + entry(2, 0, 2, "Active", "OpenChest") + "]\" text",
            "pref saved_mission_index 3 int"};
}

// Leaves the result by the button of its panel: the chest offered for a video is let go; a result without one goes on.
void LeaveResultByItsPanel(DrivenGame& game) {
    // The result's panels come in a while after the race, and their buttons show once each panel stands.
    const std::string skip = "ResultScreenChestForVideoState.Skip_OnClick";
    const std::string leave = "ResultScreenContinueBehaviour.SetHangarStateWithSwitchPlane";
    ASSERT_EQ(game.Execute("until control " + skip + "|" + leave + " 5")["ok"], true);
    bool chestForVideo = false;
    const nlohmann::json ui = game.Execute("ui");
    for (const auto& item : ui["items"]) {
        for (const auto& handler : item.value("handlers", nlohmann::json::array())) {
            chestForVideo = chestForVideo || handler == skip;
        }
    }
    const std::string press = "press " + (chestForVideo ? skip : leave);
    ASSERT_EQ(game.Execute(press)["ok"], true) << press;
}

// Today's daily gift taken at the start of the run and the starter pack shown once, so that no popup offers itself on
// the returns to the garage.
std::vector<std::string> NothingToOfferOnReturn() {
    return {"pref daily_gift_day_number 2 int",
            "pref daily_gift_date_start " + std::to_string(DrivenGame::kNewYearsDay2026) + " text",
            "pref is_starter_pack_auto_popup_showed 1 int",
            // Past the races after which the offers arrive, so that they are there from the start.
            "pref race_count 10 int"};
}

// Each race, from the garage to its result and back, leaves the garage as the one before it left it: what a race
// made, views and entities, goes with it. The garage's chest places are full, so each race's chest is offered for a
// video, and the player goes back without it; a mission is done already and the first league reward waits unclaimed,
// so the missions' and the league's badges show throughout; today's gift was taken and the starter pack seen, so that
// no popup offers itself.
TEST(Replay, RacesInOneRunLeaveTheGaragesCounts) {
    DrivenGame game(5);
    std::vector<std::string> setUp{"pref subscription_buy_popup_closed 1 int",
                                   "pref is_complete_main_chain_tutorial 1 int", "pref max_achieved_rank 25 int",
                                   FullChestPlaces()};
    std::ranges::copy(OneMissionDone(), std::back_inserter(setUp));
    std::ranges::copy(NothingToOfferOnReturn(), std::back_inserter(setUp));
    setUp.emplace_back("until state HangarMain 3");
    for (const std::string& line : setUp) ASSERT_EQ(game.Execute(line)["ok"], true) << line;
    // The entities, the nodes in play as counted here and as the driver's `stats` counts them, which a day of races
    // is measured by.
    std::vector<std::tuple<int, std::size_t, int>> counts;
    for (int race = 1; race <= 3; ++race) {
        for (const std::string line : {"race Online", "play 240", "run 4"}) {
            ASSERT_EQ(game.Execute(line)["ok"], true) << "race " << race << ": " << line;
        }
        LeaveResultByItsPanel(game);
        // The coins and rank points that the race brought fly into their counters first, and the trophies that it
        // finished or moved on show their toasts one after another.
        for (const std::string line : {"until state HangarMain 10", "run 20"}) {
            ASSERT_EQ(game.Execute(line)["ok"], true) << "race " << race << ": " << line;
        }
        const nlohmann::json stats = game.Execute("stats");
        counts.emplace_back(stats["entities"].get<int>(), LiveNodes(game.host().world()),
                            stats["nodes"].get<int>() - stats["pooled_nodes"].get<int>());
    }
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(counts[2], counts[0]);
    EXPECT_FALSE(game.failed());
}

}  // namespace
}  // namespace drive
